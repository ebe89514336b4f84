// The window under the palettes a desktop hands it (Fusion's light default, a
// dark Fusion palette, the one Qt's GTK theme builds from Adwaita dark, and a
// high-contrast one) and at a large font and scale: what it paints itself
// stays legible, measured from its painted pixels as WCAG measures contrast;
// a greyscale picture still tells the classes apart; no size is cut.
#include <QApplication>
#include <QHeaderView>
#include <QScrollArea>
#include <QTranslator>
#include <QScrollBar>
#include <QStyle>

#include <QHelpEvent>
#include <QToolTip>

#include <map>
#include <optional>

#include "app/class_symbol.h"
#include "app/legible_colour.h"
#include "app/window_language.h"
#include "window_fixture.h"

namespace brim::test {
namespace {

TEST(LegibleColour, ContrastIsMeasuredAsWcagDoes) {
  const struct {
    QColor a, b;
    double ratio;
  } cases[] = {
      {Qt::black, Qt::white, 21.0},
      {QColor("#777777"), Qt::white, 4.48},  // the grey that just fails body text
      {QColor("#008000"), Qt::white, 5.14},
      {QColor("#ff0000"), QColor("#ffffff"), 4.0},
      {QColor("#123456"), QColor("#123456"), 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01) << Text(c.a.name()) << " on " << Text(c.b.name());
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
  }
}

TEST(LegibleColour, AColourMovesJustAsFarAsLegibleTextNeeds) {
  const struct {
    QColor wanted, background;
    bool kept;
  } cases[] = {
      {QColor("#008000"), Qt::white, true},           // legible already: kept as it is
      {QColor("#ea6100"), QColor("#efefef"), false},  // orange on light grey: darkened
      {QColor("#008000"), QColor("#323232"), false},  // green on dark grey: lightened
      {QColor("#ffff00"), Qt::white, false},          // the worst case: yellow on white
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.wanted.name()) + " on " + Text(c.background.name()));
    const QColor legible = LegibleOn(c.wanted, c.background);
    EXPECT_GE(ContrastRatio(legible, c.background), kTextContrast);
    if (c.kept) {
      EXPECT_EQ(legible, c.wanted);
      continue;
    }
    EXPECT_LT(ContrastRatio(legible, c.background), kTextContrast + 0.1);  // no further than needed
    EXPECT_NEAR(legible.hslHueF(), c.wanted.hslHueF(), 0.02);             // the same colour, lighter or darker
    const bool lightBackground = RelativeLuminance(c.background) > 0.5;
    EXPECT_EQ(legible.lightnessF() < c.wanted.lightnessF(), lightBackground);
  }
}

// The palettes the window is tried under.
QPalette DarkFusionPalette() {
  QPalette p;
  const QColor window(53, 53, 53), base(35, 35, 35), text(Qt::white);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Light, window.lighter(150));
  p.setColor(QPalette::Midlight, window.lighter(125));
  p.setColor(QPalette::Mid, window.darker(125));
  p.setColor(QPalette::Dark, window.darker(150));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

// What Qt's GTK platform theme sets for GTK_THEME=Adwaita:dark.
QPalette AdwaitaDarkPalette() {
  const std::map<QPalette::ColorRole, const char*> roles = {
      {QPalette::WindowText, "#f0f0f0"}, {QPalette::Button, "#323232"},    {QPalette::Light, "#4b4b4b"},
      {QPalette::Midlight, "#2a2a2a"},   {QPalette::Dark, "#212121"},      {QPalette::Mid, "#262626"},
      {QPalette::Text, "#f0f0f0"},       {QPalette::BrightText, "#4b4b4b"}, {QPalette::ButtonText, "#f0f0f0"},
      {QPalette::Base, "#242424"},       {QPalette::Window, "#323232"},    {QPalette::Shadow, "#191919"},
      {QPalette::Highlight, "#308cc6"},  {QPalette::HighlightedText, "#f0f0f0"},
      {QPalette::AlternateBase, "#2b2b2b"}};
  QPalette p;
  for (const auto& [role, colour] : roles) p.setColor(role, QColor(colour));
  return p;
}

// White on black, as a high-contrast desktop theme sets it.
QPalette HighContrastPalette() {
  QPalette p(Qt::white, Qt::black, Qt::white, Qt::white, Qt::white, Qt::white, Qt::white, Qt::black, Qt::black);
  p.setColor(QPalette::Highlight, Qt::yellow);
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Midlight, QColor(0x80, 0x80, 0x80));
  return p;
}

// Sets the application's palette (as a desktop's change of theme does) while
// it lives.
class TAppPalette {
 public:
  explicit TAppPalette(const QPalette& palette) : saved_(QApplication::palette()) {
    QApplication::setPalette(palette);
    QApplication::processEvents();
  }
  ~TAppPalette() { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

// The highest contrast of any pixel in rect against background: the core
// of the text or symbol drawn there.
double InkContrast(const QImage& image, const QRect& rect, const QColor& background) {
  double best = 1.0;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
  return best;
}

QRect InWindow(QWidget* part, QWidget* window) { return QRect(part->mapTo(window, QPoint(0, 0)), part->size()); }

// Rows of every class: green, yellow, red, not valid, and one whose
// conversion failed; for the tints and the symbols two of each kind.
const std::vector<TFakeRow> kRowsOfEveryClass = {
    {"/music/a.mp3", TRowType::Mp3, 5300000, 5000000},     {"/music/b.mp3", TRowType::Mp3, 5100000, 5000000},
    {"/music/c.mp3", TRowType::Mp3, 5000000, 5000001},     {"/music/d.mp3", TRowType::NotValid, 1234, 0},
    {"/music/e.mp3", TRowType::ResizeError, 5300000, 5000000}, {"/music/f.mp3", TRowType::Mp3, 9300000, 2000000},
    {"/music/g.mp3", TRowType::Mp3, 2040000, 2000000},     {"/music/h.mp3", TRowType::Mp3, 700000, 900000},
};

class WindowTheme : public TWindowTest {
 protected:
  void SetUp() override {
    ListFakeRows(*w, kRowsOfEveryClass);
    w->SetGridColumnSize();
    QApplication::processEvents();
  }

  QRect CellRect(int row, int column) const {
    const QRect cell = ui.grid->visualRect(ui.grid->model()->index(row, column));
    return QRect(ui.grid->viewport()->mapTo(w, cell.topLeft()), cell.size());
  }
  // The tint of a row, where no text is.
  QColor Tint(const QImage& shot, int row) const {
    const QRect cell = CellRect(row, 3);  // "%": empty before a batch
    return shot.pixelColor(cell.right() - 3, cell.center().y());
  }
  TColorClass ClassOf(int row) const { return w->Media().Model().RowClass(row); }
};

TEST_F(WindowTheme, WhatTheWindowPaintsStaysLegibleUnderEveryPalette) {
  const std::pair<const char*, QPalette> palettes[] = {
      {"default", QApplication::style()->standardPalette()},
      {"Fusion dark", DarkFusionPalette()},
      {"Adwaita dark", AdwaitaDarkPalette()},
      {"high contrast", HighContrastPalette()},
  };
  for (const auto& [name, palette] : palettes) {
    SCOPED_TRACE(name);
    TAppPalette shown(palette);
    ListFakeRows(*w, {{"/music/big.mp3", TRowType::Mp3, 10000000, 5000000}});  // the green bar
    ListFakeRows(*w, kRowsOfEveryClass);
    ui.grid->clearSelection();
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    std::map<std::string, double> least;
    const auto measure = [&](const std::string& what, double ratio) {
      least[what] = least.count(what) ? std::min(least[what], ratio) : ratio;
    };

    // Each row's text and symbol on its tint.
    for (int row = 0; row < ui.grid->model()->rowCount(); ++row) {
      const QColor tint = Tint(shot, row);
      measure("row text", InkContrast(shot, CellRect(row, 2).adjusted(0, 1, 0, -2), tint));
      measure("file name", InkContrast(shot, CellRect(row, 0).adjusted(0, 1, 0, -2), tint));
    }
    // The counters and their header on the window's background.
    for (QLabel* label : {ui.lblHeader, ui.lblGreen, ui.lblYellow, ui.lblRed, ui.lblNotValid}) {
      const QRect at = InWindow(label, w);
      measure("counter " + Text(label->objectName()), InkContrast(shot, at, shot.pixelColor(at.topLeft())));
    }
    // The tool bar's labels on its gradient, beside each label.
    for (QToolButton* button : {ui.btnAddFiles, ui.btnAddFolder, ui.btnRemove, ui.btnClear, ui.btnStart}) {
      const QRect at = InWindow(button, w);
      const int textHeight = button->fontMetrics().height();
      const QRect label(at.left(), at.bottom() - textHeight - 2, at.width(), textHeight);
      measure("tool bar " + Text(button->objectName()),
              InkContrast(shot, label, shot.pixelColor(at.left() + 1, label.center().y())));
    }
    // The new-size bar's symbol on the bar.
    ASSERT_TRUE(ui.PanelNewGreen->isVisible());
    const QRect bar = InWindow(ui.PanelNewGreen, w);
    measure("size bar", InkContrast(shot, QRect(bar.left() + 4, bar.top() + 4, bar.height() - 8, bar.height() - 8),
                                    shot.pixelColor(bar.right() - 3, bar.center().y())));

    for (const auto& [what, ratio] : least) EXPECT_GE(ratio, kTextContrast) << what;
  }
}

// In a greyscale picture the size cells' symbols alone (their ink, whatever
// the tint's shade) tell the classes apart: rows of one class have one
// symbol, rows of different classes different ones.
TEST_F(WindowTheme, AGreyscalePictureTellsTheClassesApart) {
  const QImage grey = w->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  const int fontHeight = ui.grid->fontMetrics().height();
  const int width = ClassSymbolWidth(fontHeight) + 6;
  const int textGrey = qGray(ui.grid->palette().color(QPalette::Text).rgb());
  using TMask = std::vector<bool>;
  std::map<int, std::vector<TMask>> byClass;
  for (int row = 0; row < ui.grid->model()->rowCount(); ++row) {
    const QRect cell = CellRect(row, 2).adjusted(0, 1, 0, -2);
    const int tintGrey = qGray(grey.pixel(CellRect(row, 3).right() - 3, cell.center().y()));
    TMask ink;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x < cell.left() + width; ++x)
        ink.push_back(std::abs(qGray(grey.pixel(x, y)) - tintGrey) * 2 > std::abs(textGrey - tintGrey));
    byClass[ClassOf(row)].push_back(ink);
  }
  ASSERT_EQ(byClass.size(), 4u);  // green, yellow, red, not valid
  const auto differing = [](const TMask& a, const TMask& b) {
    int count = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) count += a[i] != b[i];
    return count;
  };
  for (const auto& [colourClass, masks] : byClass) {
    ASSERT_GE(masks.size(), 2u) << colourClass;
    EXPECT_GT(std::count(masks[0].begin(), masks[0].end(), true), 10) << "no symbol for class " << colourClass;
    for (const TMask& mask : masks) EXPECT_LE(differing(mask, masks[0]), 2) << "class " << colourClass;
    for (const auto& [other, otherMasks] : byClass) {
      if (other == colourClass) continue;
      EXPECT_GT(differing(masks[0], otherMasks[0]), 10) << "classes " << colourClass << " and " << other;
    }
  }
}

// Over the symbol a tool tip says the class in words.
TEST_F(WindowTheme, TheSymbolSaysItsClassInWords) {
  const std::map<TColorClass, std::string> words = {
      {kClassGreen, "Clearly smaller"}, {kClassYellow, "About as large"}, {kClassRed, "Larger"},
      {kClassNotValid, "Not valid"}};
  const int symbol = ClassSymbolWidth(ui.grid->fontMetrics().height());
  for (int row = 0; row < ui.grid->model()->rowCount(); ++row) {
    const QRect cell = ui.grid->visualRect(ui.grid->model()->index(row, 2));
    const QPoint at(cell.left() + 3 + symbol / 2, cell.center().y());
    QHelpEvent help(QEvent::ToolTip, at, ui.grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(ui.grid->viewport(), &help);
    EXPECT_EQ(Text(QToolTip::text()), words.at(ClassOf(row))) << row;
    QToolTip::hideText();
  }
}

// Sets the application's font while it lives; new widgets take it.
class TAppFont {
 public:
  explicit TAppFont(qreal points) : saved_(QApplication::font()) {
    QFont font = saved_;
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  ~TAppFont() { QApplication::setFont(saved_); }

 private:
  QFont saved_;
};

// Every size cell's symbol and text fit its column: no number is elided.
void ExpectSizesWhole(QTableView* grid) {
  const QFontMetrics metrics = grid->fontMetrics();
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  const int symbol = ClassSymbolWidth(metrics.height());
  for (int row = 0; row < grid->model()->rowCount(); ++row) {
    const QString text = Cell(grid, row, 2).toString();
    EXPECT_GE(grid->columnWidth(2), symbol + metrics.horizontalAdvance(text) + 4 * margin) << Text(text);
  }
}

// Every label that shows a text has its room and lies inside its parent.
void ExpectLabelsWhole(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
    EXPECT_GE(label->width(), label->sizeHint().width()) << Text(label->objectName());
    EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << Text(label->objectName());
  }
}

const std::vector<TFakeRow> kWideSizes = {
    {"/music/a.mp3", TRowType::Mp3, 1048575, 1048575},        // "1023 Kb"
    {"/music/b.mp3", TRowType::Mp3, 1048471142, 1038471142},  // "999.9 Mb", "990.4 Mb"
    {"/music/c.mp3", TRowType::Mp3, 88888888, 98888888},      // two digits before the point
    {"/music/d.mp3", TRowType::NotValid, 1234, 0},
};

// At a 14 pt font, given before the window opens or while it is open (the
// desktop's font changed).
TEST(WindowAtLargeSizes, AtA14PointFontEverySizeIsWhole) {
  for (const bool whileOpen : {false, true}) {
    SCOPED_TRACE(whileOpen ? "while open" : "at the start");
    std::optional<TAppFont> font;
    if (!whileOpen) font.emplace(14);
    TWindowRig rig;
    TModalAnswerer answerer;
    TfrmBrimtavel& w = rig.Open();
    const TParts ui(w);
    ListFakeRows(w, kWideSizes);
    if (whileOpen) font.emplace(14);
    w.SetGridColumnSize();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(ui.grid->font().pointSizeF(), 14);
    ExpectSizesWhole(ui.grid);
    ExpectLabelsWhole(w);
    EXPECT_GE(ui.grid->verticalHeader()->defaultSectionSize(), ui.grid->fontMetrics().height());
    // As narrow as the window goes: the counters take a second line.
    w.resize(w.minimumSizeHint().width(), w.height());
    QApplication::processEvents();
    QApplication::processEvents();  // the counter row's new height, laid out in turn
    ExpectLabelsWhole(w);
    EXPECT_GT(ui.lblNotValid->y(), ui.lblHeader->y());
  }
}

TEST(WindowAtLargeSizes, AtTheDefaultFontTheWindowKeepsItsDesignSize) {
  TWindowRig rig;
  TfrmBrimtavel& w = rig.Open();
  const TParts ui(w);
  ListFakeRows(w, kWideSizes);
  ExpectSizesWhole(ui.grid);
  // The design's columns and sizes hold: only the size column had to grow.
  EXPECT_EQ(w.centralWidget()->size(), QSize(990, 556));
  EXPECT_EQ(ui.grpTotalSize->parentWidget()->objectName(), "OptionsContent");
}

// Scale 2 on a 1920 x 1080 screen gives the window 960 x 540 points, less a
// desktop's panel and the title bar (952 x 512 with no window manager):
// "Total Size" moves below the grid and
// every group is wholly in view, with no scrolling; a window tall enough
// again takes it back. So in English and in the two languages whose texts
// widen the options column most.
TEST(WindowAtLargeSizes, AtScaleTwoOnAFullHdScreenEveryGroupIsInView) {
  for (const char* language : {"", "de", "ru"}) {
    SCOPED_TRACE(*language ? language : "en");
    QTranslator translation;
    if (*language) {
      ASSERT_TRUE(translation.load(ChooseTranslation({language}, TranslationFolders())));
      QCoreApplication::installTranslator(&translation);
    }
    TWindowRig rig;
    TModalAnswerer answerer;
    TfrmBrimtavel& w = rig.Open();
    const TParts ui(w);
    ListFakeRows(w, kWideSizes);
    auto* options = Part<QScrollArea>(w, "OptionsColumn");
    for (const QSize size : {QSize(960, 540), QSize(960, 470), QSize(952, 512)}) {
      SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
      w.resize(size);
      QApplication::processEvents();
      EXPECT_NE(ui.grpTotalSize->parentWidget()->objectName(), "OptionsContent");
      EXPECT_EQ(options->verticalScrollBar()->maximum(), 0);
      for (QGroupBox* group : {ui.grpOutputLocation, ui.grpFormat, ui.grpTotalSize}) {
        EXPECT_EQ(group->visibleRegion().boundingRect(), group->rect()) << Text(group->objectName());
        EXPECT_GE(group->height(), group->sizeHint().height()) << Text(group->objectName());
      }
      for (QWidget* bar : {ui.PanelOldSize, ui.PanelNewYellow, ui.PanelNewGreen, ui.PanelNewRed}) {
        if (!bar->isVisible()) continue;
        EXPECT_EQ(bar->visibleRegion().boundingRect(), bar->rect()) << Text(bar->objectName());
      }
      ExpectLabelsWhole(w);
      EXPECT_GE(ui.grid->height(), 5 * ui.grid->verticalHeader()->defaultSectionSize());
      ExpectSizesWhole(ui.grid);
    }
    w.resize(990, 700);
    QApplication::processEvents();
    EXPECT_EQ(ui.grpTotalSize->parentWidget()->objectName(), "OptionsContent");
    rig.Close();
    QCoreApplication::removeTranslator(&translation);
  }
}

}  // namespace
}  // namespace brim::test
