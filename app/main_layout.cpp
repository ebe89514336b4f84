#include "app/main_layout.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "app/tool_bar_button.h"
#include "app/legible_colour.h"

namespace brim {

namespace {

// The design size of the client area and the distances of its parts at the
// default font.
constexpr int kDesignWidth = 990, kDesignHeight = 556;
constexpr int kToolBarHeight = 80;
constexpr int kButtonWidth = 90, kButtonHeight = 73;
constexpr int kGroupWidth = 278;
constexpr int kStatusHeight = 22;
constexpr int kProgressTextLeft = 269, kProgressTextWidth = 166, kProgressBarLeft = 447;
constexpr int kProgressBarHeight = 18;

}  // namespace

// ---------------------------------------------------------------- tool bar

TToolBarPanel::TToolBarPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("ToolBar1");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(5, 3, 5, 4);
  row->setSpacing(5);
  row->addStretch(1);
  setMinimumHeight(kToolBarHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QToolButton* TToolBarPanel::AddButton(QAction* action, const char* name, bool startsGroup) {
  auto* button = new TToolBarButton(this);
  button->setObjectName(name);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setIconSize(QSize(48, 48));
  button->setAutoRaise(true);
  button->setMinimumSize(kButtonWidth, kButtonHeight);
  auto* row = static_cast<QHBoxLayout*>(layout());
  const int at = row->count() - 1;  // before the closing stretch
  if (startsGroup && last_) {
    row->insertSpacing(at, 11);  // the divider's room (a spacer gets no spacing beside it)
    divider_after_ = last_;
    divider_before_ = button;
    row->insertWidget(at + 1, button);
  } else {
    row->insertWidget(at, button);
  }
  last_ = button;
  return button;
}

TToolBarColours ToolBarColours(const QPalette& palette) {
  const QColor text = palette.color(QPalette::ButtonText);
  const auto legible = [&](const TToolBarColours& c) {
    return ContrastRatio(text, c.top) >= kTextContrast && ContrastRatio(text, c.bottom) >= kTextContrast;
  };
  // The soft light gradient, where the buttons' text is dark.
  const TToolBarColours light{QColor(0xFA, 0xFB, 0xFD), QColor(0xE4, 0xE8, 0xF0), QColor::fromRgba(0xFF747882),
                              QColor::fromRgba(0xFFE0E5F2)};
  if (legible(light)) return light;
  // Else the same soft fall of light in the palette's own button colour.
  const QColor button = palette.color(QPalette::Button);
  const TToolBarColours own{button.lighter(118), button.darker(106), palette.color(QPalette::Shadow),
                            palette.color(QPalette::Light)};
  if (legible(own)) return own;
  return {button, button, palette.color(QPalette::Shadow), palette.color(QPalette::Light)};
}

void TToolBarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TToolBarColours colours = ToolBarColours(palette());
  QLinearGradient fill(0, 0, 0, height());
  fill.setColorAt(0.0, colours.top);
  fill.setColorAt(1.0, colours.bottom);
  p.fillRect(rect(), fill);
  if (!divider_before_) return;
  const int x = (divider_after_->geometry().right() + divider_before_->x()) / 2;
  p.setPen(colours.divider_dark);
  p.drawLine(x, 6, x, height() - 7);
  p.setPen(colours.divider_light);
  p.drawLine(x + 1, 6, x + 1, height() - 7);
}

// ---------------------------------------------------------------- status bar

TStatusRow::TStatusRow(const QString& productText, const QString& idleText, QWidget* parent) : QWidget(parent) {
  setObjectName("StatusBar1");
  setAutoFillBackground(true);
  lbl_status_ = new QLabel(productText, this);
  lbl_status_->setObjectName("lblStatus");
  lbl_progress_ = new QLabel(idleText, this);
  lbl_progress_->setObjectName("lblProgress");
  ProgressBar1_ = new QProgressBar(this);
  ProgressBar1_->setObjectName("ProgressBar1");
  ProgressBar1_->setRange(0, 100);
  ProgressBar1_->setValue(0);
  ProgressBar1_->setTextVisible(false);
  ProgressBar1_->setFixedHeight(kProgressBarHeight);
  lbl_time_left_ = new QLabel(this);
  lbl_time_left_->setObjectName("lblTimeLeft");
  lbl_time_left_->setContentsMargins(0, 0, 6, 0);
  lbl_time_left_->hide();  // shown while there is a time to tell
  auto* grip = new QSizeGrip(this);
  grip->setObjectName("StatusGrip");
  grip->setFixedSize(16, 16);

  // The progress text has room for the longest it gets, so the bar does not
  // move while a batch runs.
  const QFontMetrics metrics = lbl_progress_->fontMetrics();
  const int leftMargin = 8, gap = kProgressBarLeft - kProgressTextLeft - kProgressTextWidth;
  lbl_status_->setMinimumWidth(std::max(kProgressTextLeft - leftMargin, lbl_status_->sizeHint().width() + 8));
  lbl_progress_->setMinimumWidth(
      std::max(kProgressTextWidth, metrics.horizontalAdvance("100% completed (100/100)") + 4));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(leftMargin, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(lbl_status_);
  row->addWidget(lbl_progress_);
  row->addSpacing(gap);
  row->addWidget(ProgressBar1_, 1);
  row->addSpacing(6);
  row->addWidget(lbl_time_left_);
  row->addWidget(grip, 0, Qt::AlignBottom);
  setFixedHeight(std::max(kStatusHeight, metrics.height() + 6));
}

void TStatusRow::SetProgressText(const QString& text) { lbl_progress_->setText(text); }
QString TStatusRow::ProgressText() const { return lbl_progress_->text(); }
void TStatusRow::SetProgress(int value) { ProgressBar1_->setValue(value); }
void TStatusRow::SetTimeLeft(const QString& text) {
  lbl_time_left_->setText(text);
  lbl_time_left_->setVisible(!text.isEmpty());
}

// ---------------------------------------------------------------- option groups

TOptionsColumn::TOptionsColumn(const std::vector<QWidget*>& groups, QWidget* parent) : QScrollArea(parent) {
  setObjectName("OptionsColumn");
  // The column only scrolls the groups: the keyboard goes to their controls,
  // not to a stop of its own where keys do nothing.
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(true);
  auto* content = new QWidget;
  content->setObjectName("OptionsContent");
  groups_ = groups;
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(9);
  for (QWidget* group : groups) {
    group->setMinimumWidth(kGroupWidth);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column_->addWidget(group);
  }
  column_->addStretch(1);
  setWidget(content);
  // The window's background shows through, as if the groups lay on it.
  viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  // The column widens by the scroll bar while one is needed.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
}

int TOptionsColumn::ScrollBarWidth() const {
  return verticalScrollBar()->maximum() > 0 ? verticalScrollBar()->sizeHint().width() : 0;
}

QSize TOptionsColumn::sizeHint() const {
  const QSize content = widget()->sizeHint();
  return {content.width() + ScrollBarWidth(), content.height()};
}

QSize TOptionsColumn::minimumSizeHint() const {
  return {widget()->minimumSizeHint().width() + ScrollBarWidth(), verticalScrollBar()->sizeHint().height() * 3};
}

void TOptionsColumn::LetLastGroupMove(QBoxLayout* place, QWidget* watched, std::function<void(bool)> arrange) {
  place_ = place;
  arrange_ = std::move(arrange);
  // The grid's column changes its size with the window's width as well,
  // which this column (of a fixed width) does not see.
  watched->installEventFilter(this);
}

void TOptionsColumn::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  Arrange();
}

bool TOptionsColumn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) Arrange();
  return QScrollArea::eventFilter(watched, event);
}

void TOptionsColumn::MoveLastGroup(bool below) {
  QWidget* last = groups_.back();
  if (below) {
    column_height_ = last->sizeHint().height();
    column_->removeWidget(last);
    place_->addWidget(last);
  } else {
    place_->removeWidget(last);
    column_->insertWidget(static_cast<int>(groups_.size()) - 1, last);  // before the closing stretch
  }
  arrange_(below);
  last->show();
  moved_ = below;
  // The scroll area sizes its content anew only when the viewport changes.
  widget()->resize(viewport()->width(), std::max(viewport()->height(), widget()->minimumSizeHint().height()));
}

void TOptionsColumn::Arrange() {
  // Nothing here changes the room of either column, so a move is never
  // undone by the resizes it makes.
  if (!place_ || arranging_ || groups_.size() < 2 || !isVisible()) return;
  arranging_ = true;
  QWidget* last = groups_.back();
  const int room = viewport()->height();
  const QRect below = place_->geometry();
  // Below the grid the group lies flat; it may take two fifths of the
  // grid's column, and no more than its width.
  const auto fitsBelow = [&] {
    const QSize flat = last->sizeHint();
    return flat.width() <= below.width() && (flat.height() + place_->spacing()) * 5 <= below.height() * 2;
  };
  if (!moved_) {
    if (widget()->sizeHint().height() > room) {
      arrange_(true);  // measured as it would lie below the grid
      const bool fits = fitsBelow();
      arrange_(false);
      if (fits) MoveLastGroup(true);
    }
  } else if (widget()->sizeHint().height() + column_->spacing() + column_height_ <= room || !fitsBelow()) {
    MoveLastGroup(false);
  }
  arranging_ = false;
}

// ---------------------------------------------------------------- the client area

void LayOutClient(QWidget* client, const TClientParts& parts) {
  auto* left = new QVBoxLayout;
  left->setSpacing(3);
  left->setContentsMargins(0, 4, 0, 0);
  parts.counter_row->setContentsMargins(1, 0, 0, 0);  // the counters stand 1 point in from the grid
  left->addWidget(parts.counter_row);
  left->addWidget(parts.grid, 1);

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, 17, 0, 0);
  right->addWidget(parts.options);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(10, 0, 11, 20);
  body->setSpacing(10);
  body->addLayout(left, 1);
  body->addLayout(right, 0);

  auto* all = new QVBoxLayout(client);
  all->setContentsMargins(0, 0, 0, 0);
  all->setSpacing(0);
  all->addWidget(parts.tool_bar);
  all->addLayout(body, 1);
  all->addWidget(parts.status_bar);

  if (auto* column = qobject_cast<TOptionsColumn*>(parts.options); column && parts.arrange_last_group)
    column->LetLastGroupMove(left, parts.grid, parts.arrange_last_group);
  if (auto* window = qobject_cast<QMainWindow*>(client->parentWidget())) new TGrowWithFont(window, client);
}

namespace {

// The window manager's frame around the client area. It is not known before
// the window is shown; a title bar and thin borders are kept free for it.
QMargins FrameMargins(const QMainWindow* window) {
  QMargins frame(window->geometry().left() - window->frameGeometry().left(),
                 window->geometry().top() - window->frameGeometry().top(),
                 window->frameGeometry().right() - window->geometry().right(),
                 window->frameGeometry().bottom() - window->geometry().bottom());
  if (frame.isNull() && !window->isVisible()) {
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    frame = QMargins(border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight), border, border);
  }
  return frame;
}

// Sizes the client area to size (no larger than the area leaves room for)
// and moves the frame's top-left to framePlace, or centres the frame on the
// area without one; either way pushed inside the area.
void FitInto(QMainWindow* window, QSize size, std::optional<QPoint> framePlace, const QRect& area) {
  const QMargins frame = FrameMargins(window);
  window->resize(size.boundedTo(area.size().shrunkBy(frame)));
  QRect placed(QPoint(), window->size().grownBy(frame));
  if (framePlace)
    placed.moveTopLeft(*framePlace);
  else
    placed.moveCenter(area.center());
  // Inside the area even when the layout could not shrink as far.
  placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() - placed.width() + 1)));
  placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height() + 1)));
  window->move(placed.topLeft());
}

}  // namespace

TGrowWithFont::TGrowWithFont(QMainWindow* window, QWidget* watched) : QObject(window), window_(window) {
  watched->installEventFilter(this);
}

bool TGrowWithFont::eventFilter(QObject* watched, QEvent* event) {
  // Once every part has the new font (the change reaches them one by one).
  if (event->type() == QEvent::FontChange && !pending_) {
    pending_ = true;
    QMetaObject::invokeMethod(this, [this] { Grow(); }, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void TGrowWithFont::Grow() {
  pending_ = false;
  if (window_->isMaximized() || window_->isFullScreen()) return;
  const QSize wanted = window_->size().expandedTo(window_->sizeHint());
  if (wanted == window_->size()) return;
  const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window_->resize(wanted);
    return;
  }
  FitInto(window_, wanted, window_->frameGeometry().topLeft(), screen->availableGeometry());
}

void PlaceOnScreen(QMainWindow* window) {
  const int menuHeight = window->menuBar() ? window->menuBar()->sizeHint().height() : 0;
  // A larger font or theme gets the room its texts want, where the screen
  // has it: no option group then opens scrolled.
  const QSize size =
      QSize(kDesignWidth, kDesignHeight + menuHeight).expandedTo(window->minimumSizeHint()).expandedTo(window->sizeHint());

  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window->resize(size);
    return;
  }
  FitInto(window, size, std::nullopt, screen->availableGeometry());
}

void RestoreOnScreen(QMainWindow* window, const QRect& saved) {
  // The screen the place was on, if it is still there; else the window's.
  const QScreen* screen = QGuiApplication::screenAt(saved.center());
  if (!screen) screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QSize size = saved.size().expandedTo(window->minimumSizeHint());
  if (!screen) {
    window->resize(size);
    window->move(saved.topLeft());
    return;
  }
  FitInto(window, size, saved.topLeft(), screen->availableGeometry());
}

}  // namespace brim
