/*
 * Runs the main window of a batch MP3 converter. It builds the widgets by hand and passes the
 * user's actions to media_, which holds the file list and output choices, and to scheduler_, which
 * runs the batch. Both are given the window itself and answer through its Show methods. The
 * constructor creates media_, the widgets and scheduler_ in that order and loads the settings
 * last, because loading works through the widgets' signals. Closing and destruction stop the
 * monitor and the conversions before releasing what they use. eventFilter handles the grid, path
 * box and counter events that have no signal connected.
 */
#include "app/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "app/About.h"
#include "app/file_grid_delegate.h"
#include "app/library_check.h"
#include "app/open_url.h"
#include "app/product.h"
#include "app/size_bar.h"
#include "media/colour_class.h"
#include "media/bitrate_table.h"
#include "media/file_list_model.h"
#include "media/path_text.h"
#include "mp3meta/mp3_error.h"
#include "platform/app_paths.h"
#include "platform/file_ops.h"
#include "platform/ini_file.h"

// The pictures are compiled into the window's static library; its resource
// initialiser has to be called by name, from outside any namespace.
static void InitBrimtavelResources() { Q_INIT_RESOURCE(resources); }

namespace brim {

namespace {

// The design size of the window's client area; the anchored controls keep
// their distances to the right and bottom edges of this size.
constexpr int kDesignWidth = 990;
constexpr int kDesignHeight = 556;
// Used both for the fixed row height in BuildGrid and for the division in VisibleRowCount, so the
// two cannot drift apart.
constexpr int kRowHeight = 23;
constexpr int kGridLeft = 10, kGridTop = 105, kGridWidth = 681, kGridHeight = 409;
constexpr int kGroupLeft = 701, kGroupWidth = 278;
constexpr int kStatusHeight = 22;
constexpr int kProgressLeft = 447, kProgressWidth = 521, kProgressHeight = 18;
// Not a Qt key code: eventFilter turns Qt::Key_Delete into this value before it calls
// Grid1KeyDown, and passes 0 for other keys.
constexpr int kDeleteKey = 46;

// Text outside the widgets is UTF-8 in std::string; Q and S convert at the border. The length is
// passed on, so a zero byte inside the text does not cut it short.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The tool bar's background: a soft light gradient with the two-line divider
// before "Start".
class TToolBarPanel final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The divider is a dark line at x 385 with a light one beside it at 386. It falls in the gap
  // between btnClear, which ends at 290 + 90 = 380, and btnStart, which begins at 391. With the
  // 80-pixel height from PlaceAnchored it runs from y 6 to 73, six pixels clear of both edges.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0.0, QColor(0xFA, 0xFB, 0xFD));
    fill.setColorAt(1.0, QColor(0xE4, 0xE8, 0xF0));
    p.fillRect(rect(), fill);
    p.setPen(QColor::fromRgba(0xFF747882));
    p.drawLine(385, 6, 385, height() - 7);
    p.setPen(QColor::fromRgba(0xFFE0E5F2));
    p.drawLine(386, 6, 386, height() - 7);
  }
};

// The colour goes in through the palette's WindowText role, which is what a QLabel draws its text
// with. The fixed size policy holds each label to its text's width, so the counters in the row
// stay close together when a number grows or shrinks.
QLabel* CounterLabel(const QString& text, QRgb colour, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
  label->setPalette(palette);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return label;
}

}  // namespace

// The order of the steps is a rule. The model must exist before BuildGrid attaches it, the actions
// before the menus and tool buttons that show them, and the widgets and scheduler_ before
// CreateFunctions, which fills the widgets, loads the settings and starts the monitor.
TfrmBrimtavel::TfrmBrimtavel(TStartOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  // Has to come before the first ":/icons/" path is used, here and in BuildActions; until the
  // resources are registered such a path finds no picture.
  InitBrimtavelResources();
  setObjectName("frmBrimtavel");
  setWindowTitle(kCaption);
  setWindowIcon(QIcon(":/icons/brimtavel.svg"));
  setAcceptDrops(true);

  dispatcher_ = std::make_unique<TQtDispatcher>();
  media_ = std::make_unique<TMediaController>(*this, *this);
  model_ = &media_->Model();
  // setItemDelegate does not take ownership, so the window is made the delegate's parent and
  // deletes it.
  delegate_ = new TFileGridDelegate(this);

  client_ = new QWidget(this);
  client_->setObjectName("client");
  setCentralWidget(client_);
  BuildActions();
  BuildMenus();
  BuildToolBar(client_);
  BuildCounterRow(client_);
  BuildGrid(client_);
  BuildOutputLocation(client_);
  BuildFormat(client_);
  BuildTotalSize(client_);
  BuildStatusBar(client_);
  // At this minimum the grid still gets 600 - 309 = 291 pixels of width and its full design height
  // of 409, so the sizes computed in PlaceAnchored stay positive.
  client_->setMinimumSize(600, kDesignHeight);

  scheduler_ = std::make_unique<TBatchScheduler>(*media_, *this, *this, *dispatcher_);

  // The menu bar takes its height from the window, so it is added to leave the client area its 556
  // pixels.
  resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());
  // Needed before CreateFunctions, which centres the progress bar by the height that StatusBar1 is
  // given here.
  PlaceAnchored();

  CreateFunctions();  // the window's creation handler
  if (!started_) return;
  FormResize();

  // Centres the window in the part of the primary screen that task bars and the like leave free.
  // Without a screen the window stays where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

TfrmBrimtavel::~TfrmBrimtavel() {
  // FormDestroy: nothing may reach the window once it is going.
  SetMP3ErrorReporter({});
  // closeEvent has normally stopped and waited already; this covers a window that is destroyed
  // without having been closed. The conversions are told to stop before the wait, so that it does
  // not last for the rest of the batch.
  if (scheduler_) {
    if (BatchRunning()) {
      scheduler_->StopConv();
      scheduler_->WaitForConversions();
    }
    scheduler_.reset();  // stops the monitor and waits for it first
  }
  // The model was obtained from media_, while the grid lives on until the base class deletes the
  // child widgets, so the grid has to let go of the model first. The dispatcher goes last because
  // scheduler_ was built on a reference to it.
  Grid1->setModel(nullptr);
  model_ = nullptr;
  media_.reset();
  dispatcher_.reset();
}

// ---------------------------------------------------------------- building

void TfrmBrimtavel::BuildActions() {
  // Each action calls a member function without arguments; the lambda drops the checked flag that
  // triggered carries. Menus and tool buttons share these actions, so a change of text, icon or
  // enabled state made once in EnableControls appears in all of them.
  auto make = [this](const char* text, const char* name, void (TfrmBrimtavel::*handler)()) {
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setObjectName(name);
    // The icons are set for the tool buttons; the menus show the text alone.
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  mnuAddFiles = make("Add Files...", "mnuAddFiles", &TfrmBrimtavel::btnAddFilesClick);
  mnuAddFiles->setIcon(QIcon(":/icons/add_files.svg"));
  mnuAddFolder = make("Add Folder...", "mnuAddFolder", &TfrmBrimtavel::btnAddFolderClick);
  mnuAddFolder->setIcon(QIcon(":/icons/add_folder.svg"));
  mnuRemove = make("Remove File", "mnuRemove", &TfrmBrimtavel::btnRemoveClick);
  mnuRemove->setIcon(QIcon(":/icons/remove.svg"));
  mnuClear = make("Clear List", "mnuClear", &TfrmBrimtavel::btnClearClick);
  mnuClear->setIcon(QIcon(":/icons/clear.svg"));
  mnuStart = make("Start", "mnuStart", &TfrmBrimtavel::btnStartClick);
  mnuStart->setIcon(imgStart());
  mnuExit = make("Exit", "mnuExit", &TfrmBrimtavel::mnuExitClick);
  mnuAbout = make("About Brimtavel", "mnuAbout", &TfrmBrimtavel::mnuAboutClick);
  // A second action for the same handler, with its own wording for the popup menu. EnableControls
  // has to switch both this one and mnuRemove.
  pmnuRemove = make("Remove Selected File", "pmnuRemove", &TfrmBrimtavel::btnRemoveClick);
  pmnuOpenOutput = make("Open Output Location", "pmnuOpenOutput", &TfrmBrimtavel::pmnuOpenOutputClick);
}

void TfrmBrimtavel::BuildMenus() {
  menuFile = menuBar()->addMenu("File");
  menuFile->setObjectName("menuFile");
  menuFile->addAction(mnuAddFiles);
  menuFile->addAction(mnuAddFolder);
  menuFile->addAction(mnuRemove);
  menuFile->addAction(mnuClear);
  menuFile->addSeparator();
  menuFile->addAction(mnuStart);
  menuFile->addSeparator();
  menuFile->addAction(mnuExit);
  menuAbout = menuBar()->addMenu("About");
  menuAbout->setObjectName("menuAbout");
  menuAbout->addAction(mnuAbout);

  // One popup serves two places: a right click in the grid and a right click on the Add Folder
  // button.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->addAction(mnuAddFiles);
  PopupMenu1->addAction(mnuAddFolder);
  PopupMenu1->addAction(pmnuRemove);
  PopupMenu1->addAction(mnuClear);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(mnuStart);
  PopupMenu1->addSeparator();
  PopupMenu1->addAction(pmnuOpenOutput);
}

void TfrmBrimtavel::BuildToolBar(QWidget* client) {
  ToolBar1 = new TToolBarPanel(client);
  ToolBar1->setObjectName("ToolBar1");
  auto* shadow = new QGraphicsDropShadowEffect(ToolBar1);
  shadow->setOffset(0.71, 0.71);  // distance 1 at 45 degrees
  shadow->setBlurRadius(2);
  shadow->setColor(QColor(0, 0, 0, 153));
  ToolBar1->setGraphicsEffect(shadow);

  // The default action supplies the button's text, icon, enabled state and click, so nothing else
  // has to be connected or kept in step. The first four buttons stand 95 pixels apart and are 90
  // wide; Start is set off by one more pixel to make room for the divider.
  auto button = [this](QAction* action, int x, const char* name) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(name);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(48, 48));
    b->setAutoRaise(true);
    b->setGeometry(x, 3, 90, 73);
    return b;
  };
  btnAddFiles = button(mnuAddFiles, 5, "btnAddFiles");
  btnAddFolder = button(mnuAddFolder, 100, "btnAddFolder");
  btnRemove = button(mnuRemove, 195, "btnRemove");
  btnClear = button(mnuClear, 290, "btnClear");
  btnStart = button(mnuStart, 391, "btnStart");

  btnAddFolder->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(btnAddFolder, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(btnAddFolder->mapToGlobal(pos)); });
}

void TfrmBrimtavel::BuildCounterRow(QWidget* client) {
  CounterRow = new QWidget(client);
  CounterRow->setObjectName("CounterRow");
  CounterRow->setGeometry(11, 84, 529, 18);
  auto* row = new QHBoxLayout(CounterRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  lblHeader = CounterLabel("Files:", 0xFF000000, CounterRow, "lblHeader");
  lblGreen = CounterLabel("0", 0xFF008000, CounterRow, "lblGreen");
  lblYellow = CounterLabel("0", 0xFFEA6100, CounterRow, "lblYellow");
  lblRed = CounterLabel("0", 0xFFFF0000, CounterRow, "lblRed");
  // Starts as blanks; ShowSummary puts the real text in.
  lblNotValid = CounterLabel(QString(14, ' '), 0xFFDC143C, CounterRow, "lblNotValid");
  row->addWidget(lblHeader);
  // A QLabel has no click signal, so these four are watched by eventFilter, which selects a row of
  // the matching class when the mouse button is released over one. The header label is left out
  // and does not react.
  for (QLabel* counter : {lblGreen, lblYellow, lblRed, lblNotValid}) {
    row->addSpacing(5);
    row->addWidget(counter);
    counter->setCursor(Qt::PointingHandCursor);
    counter->installEventFilter(this);
  }
  // Takes up the rest of the 529 pixels, which keeps the labels together at the left.
  row->addStretch(1);
}

void TfrmBrimtavel::BuildGrid(QWidget* client) {
  Grid1 = new QTableView(client);
  Grid1->setObjectName("Grid1");
  Grid1->setModel(model_);
  Grid1->setItemDelegate(delegate_);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // SelectedRow depends on this: with single selection, the first selected row is the whole
  // selection.
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setTabKeyNavigation(true);
  Grid1->setWordWrap(false);
  Grid1->setTextElideMode(Qt::ElideMiddle);
  Grid1->setShowGrid(false);  // the delegate draws the horizontal row lines
  // Qt shows the corner widget where the two scroll bars meet; CreateFunctions keeps both bars on,
  // so the grip stays visible.
  Grid1->setCornerWidget(new QSizeGrip(Grid1));
  Grid1->verticalHeader()->hide();
  // The low minimum lets the 23-pixel row height stand whatever the style's own minimum is, and
  // the fixed mode below stops the user from changing it.
  Grid1->verticalHeader()->setMinimumSectionSize(1);
  Grid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = Grid1->horizontalHeader();
  header->setSectionsClickable(true);
  // The user may drag the column borders. SetGridColumnSize reads the other columns' current
  // widths, so a dragged width is respected at the next resize.
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setHighlightSections(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A provisional width; SetGridColumnSize gives this column its real one from the width of the
  // viewport.
  Grid1->setColumnWidth(TFileListModel::clmnFile, 100);
  Grid1->setColumnWidth(TFileListModel::clmnNewFile, 100);
  Grid1->setColumnWidth(TFileListModel::clmnSize, 115);
  Grid1->setColumnWidth(TFileListModel::clmnPercent, 39);
  Grid1->setColumnWidth(TFileListModel::clmnProgress, 100);
  Grid1->setColumnHidden(TFileListModel::clmnNewFile, true);
  Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(Grid1->viewport()->mapToGlobal(pos)); });
  // Both objects are watched because key presses go to the grid itself, while mouse presses and
  // changes of the inner size go to its viewport.
  Grid1->installEventFilter(this);
  Grid1->viewport()->installEventFilter(this);
}

void TfrmBrimtavel::BuildOutputLocation(QWidget* client) {
  grpOutputLocation = new QGroupBox("Output Location", client);
  grpOutputLocation->setObjectName("grpOutputLocation");
  rbSaveToSource = new QRadioButton("Save new files to their original folders", grpOutputLocation);
  rbSaveToSource->setObjectName("rbSaveToSource");
  rbSaveToSource->move(14, 25);
  rbSaveToSource->adjustSize();
  rbSaveTo = new QRadioButton("Save new files to: ", grpOutputLocation);
  rbSaveTo->setObjectName("rbSaveTo");
  rbSaveTo->move(14, 55);
  rbSaveTo->adjustSize();
  // Checked before the signals are connected further down, so building the window does not report
  // a change of layout to media_.
  rbSaveTo->setChecked(true);
  // The button that is not chosen stays out of the Tab order. LoadSettings swaps the two focus
  // policies when the stored choice is the other one.
  rbSaveToSource->setFocusPolicy(Qt::ClickFocus);
  auto* choice = new QButtonGroup(grpOutputLocation);
  choice->addButton(rbSaveToSource);
  choice->addButton(rbSaveTo);

  cboOutputPath = new QComboBox(grpOutputLocation);
  cboOutputPath->setObjectName("cboOutputPath");
  cboOutputPath->setEditable(true);
  cboOutputPath->setInsertPolicy(QComboBox::NoInsert);  // the history decides what is listed
  // QComboBox adds no items beyond this count, so of a longer history ShowOutputFolder would list
  // the first ten.
  cboOutputPath->setMaxCount(10);
  cboOutputPath->setGeometry(18, 87, 210, 22);
  cboOutputPath->installEventFilter(this);

  btnDest = new QPushButton("...", grpOutputLocation);
  btnDest->setObjectName("btnDest");
  btnDest->setGeometry(238, 87, 27, 22);

  chkRelative = new QCheckBox("Keep the original folder structure", grpOutputLocation);
  chkRelative->setObjectName("chkRelative");
  chkRelative->move(29, 119);
  chkRelative->adjustSize();

  connect(rbSaveTo, &QRadioButton::toggled, this, &TfrmBrimtavel::rbSaveToChange);
  connect(rbSaveToSource, &QRadioButton::toggled, this, &TfrmBrimtavel::rbSaveToSourceChange);
  connect(chkRelative, &QCheckBox::toggled, this, &TfrmBrimtavel::chkRelativeChange);
  connect(btnDest, &QPushButton::clicked, this, &TfrmBrimtavel::btnDestClick);
  // Typing changes only the text; it is committed on leaving or on Return.
  connect(cboOutputPath, &QComboBox::editTextChanged, this,
          [this](const QString& text) { media_->SetOutputFolderText(S(text)); });
}

void TfrmBrimtavel::BuildFormat(QWidget* client) {
  grpFormat = new QGroupBox("Output MP3 Format", client);
  grpFormat->setObjectName("grpFormat");
  cboBitrate = new QComboBox(grpFormat);
  cboBitrate->setObjectName("cboBitrate");
  cboBitrate->setGeometry(18, 30, 244, 22);
  cboBitrate->setMaxVisibleItems(15);
  chkJointStereo = new QCheckBox("Joint stereo (if available)", grpFormat);
  chkJointStereo->setObjectName("chkJointStereo");
  chkJointStereo->move(20, 62);
  chkJointStereo->adjustSize();
  // Connected while the list is still empty. CreateFunctions blocks the signals when it fills the
  // list, and LoadSettings then makes the first choice that reaches the handler.
  connect(cboBitrate, &QComboBox::currentIndexChanged, this, &TfrmBrimtavel::cboBitrateChange);
}

void TfrmBrimtavel::BuildTotalSize(QWidget* client) {
  grpTotalSize = new QGroupBox("Total Size", client);
  grpTotalSize->setObjectName("grpTotalSize");
  const auto label = [this](const char* text, const char* name, int y) {
    auto* l = new QLabel(text, grpTotalSize);
    l->setObjectName(name);
    l->setGeometry(19, y, 120, 17);
    return l;
  };
  const auto bar = [this](const TBarGradient& gradient, const char* name, int y, int width) {
    auto* b = new TSizeBar(gradient, grpTotalSize);
    b->setObjectName(name);
    b->setGeometry(19, y, width, 25);
    return b;
  };
  lblOldSize = label("Old: ", "lblOldSize", 24);
  // CreateFunctions reads this width of 242 back into MetersDefaultSize, so changing it here
  // changes that value too.
  PanelOldSize = bar(kOldSizeGradient, "PanelOldSize", 48, 242);
  lblNewSize = label("New: ", "lblNewSize", 88);
  // The three new-size bars lie on top of each other; one is shown.
  PanelNewYellow = bar(kNewYellowGradient, "PanelNewYellow", 112, 242);
  // The width of 238 is just a starting value: ShowSummary sets the width of whichever bar it
  // shows.
  PanelNewGreen = bar(kNewGreenGradient, "PanelNewGreen", 112, 238);
  PanelNewGreen->hide();
  PanelNewRed = bar(kNewRedGradient, "PanelNewRed", 112, 238);
  PanelNewRed->hide();
}

void TfrmBrimtavel::BuildStatusBar(QWidget* client) {
  StatusBar1 = new QWidget(client);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setAutoFillBackground(true);
  lblStatus = new QLabel(Q(ProductStatusText()), StatusBar1);
  lblStatus->setObjectName("lblStatus");
  lblStatus->move(8, 3);
  lblStatus->adjustSize();
  lblProgress = new QLabel(QString::fromLatin1(kIdleStatusText), StatusBar1);
  lblProgress->setObjectName("lblProgress");
  lblProgress->setGeometry(269, 3, 166, 16);
  ProgressBar1 = new QProgressBar(StatusBar1);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(kProgressLeft, 0, kProgressWidth, kProgressHeight);
  auto* grip = new QSizeGrip(StatusBar1);
  // PlaceAnchored looks the grip up by this name to keep it in the corner; under another name it
  // would stay at the top left.
  grip->setObjectName("StatusGrip");
  grip->resize(16, 16);
}

// Sizes are worked out as differences from the design size. For a client area of 1100 by 600 the
// grid becomes 1100 - 309 = 791 wide and 600 - 147 = 453 high, the groups start at 1100 - 289 =
// 811, and the progress bar is 1100 - 469 = 631 wide. The groups' right margin stays at 11 pixels,
// as in the design.
void TfrmBrimtavel::PlaceAnchored() {
  const int w = client_->width();
  const int h = client_->height();
  ToolBar1->setGeometry(0, 0, w, 80);
  // The grid keeps its distances to all four edges; the groups keep theirs
  // to the top and right; the status bar spans the bottom.
  Grid1->setGeometry(kGridLeft, kGridTop, w - (kDesignWidth - kGridWidth), h - (kDesignHeight - kGridHeight));
  const int groupLeft = w - (kDesignWidth - kGroupLeft);
  grpOutputLocation->setGeometry(groupLeft, 97, kGroupWidth, 155);
  grpFormat->setGeometry(groupLeft, 261, kGroupWidth, 71);
  grpTotalSize->setGeometry(groupLeft, 341, kGroupWidth, 159);
  StatusBar1->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
  // The bar's own y is kept, because CreateFunctions sets it once and a fixed value here would
  // undo that at the next resize.
  ProgressBar1->setGeometry(kProgressLeft, ProgressBar1->y(), w - (kDesignWidth - kProgressWidth), kProgressHeight);
  if (auto* grip = StatusBar1->findChild<QSizeGrip*>("StatusGrip"))
    grip->move(w - grip->width(), kStatusHeight - grip->height());
}

// ---------------------------------------------------------------- start-up

void TfrmBrimtavel::CheckRequiredLibraries() {
  // A list given in the start options replaces the built-in one completely; the two are not
  // merged.
  const std::vector<std::string> names =
      options_.requiredLibraries.empty() ? RequiredLibraries() : options_.requiredLibraries;
  bool missing = false;
  // Every missing name is reported, then the application ends.
  for (const auto& name : names) {
    if (LibraryLoadable(name)) continue;
    missing = true;
    ShowModalMessage(Q(MissingLibraryText(name)), true);
  }
  // This flag decides whether start-up goes on: when it is false, CreateFunctions and the
  // constructor both return early, with no settings loaded and no monitor started.
  started_ = !missing;
}

void TfrmBrimtavel::CreateFunctions() {
  // Changes the current folder for the whole process, so relative paths used from here on start at
  // the executable's folder.
  if (options_.enterExecutableFolder) QDir::setCurrent(QCoreApplication::applicationDirPath());
  CheckRequiredLibraries();
  if (!started_) return;

  // Taken while the bar still has the width it was built with; ShowSummary resizes the bar later.
  MetersDefaultSize = PanelOldSize->width();

  // The media list and the task list exist, empty, from the window's birth;
  // FFmpeg 5 registers its formats, codecs and filters itself.
  {
    // Adding the first item to an empty combo box selects it, which would send rate 0 to media_
    // before the settings are read. The index of -1 is set under the same block, so the choice
    // made in LoadSettings counts as a change, even when it is 0, and reaches cboBitrateChange.
    const QSignalBlocker quiet(cboBitrate);
    cboBitrate->clear();
    for (const auto& text : media_->bitrates) cboBitrate->addItem(Q(text));
    cboBitrate->setCurrentIndex(-1);  // no choice yet: the settings make the first
  }

  // An unexpected error inside the tag code, from whichever thread, reaches
  // the user as a message box raised on the main thread.
  SetMP3ErrorReporter([this](const std::string& message) {
    // The message is captured by reference, which holds only as long as RunAndWait does not return
    // before the box is closed. The destructor clears this reporter before it releases
    // dispatcher_.
    dispatcher_->RunAndWait([this, &message] { ShowModalMessage(Q(message), true); });
  });

  LoadSettings();

  // With both bars permanently shown, a new column width cannot make one appear or vanish.
  // SetGridColumnSize therefore does not alter the viewport's size and does not set off another
  // FormResize.
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The box is hidden but still in use: its state is loaded and saved with the other settings.
  chkJointStereo->hide();
  // Centres the bar one pixel low: (22 - 18) / 2 + 1 = 3. PlaceAnchored keeps this y from then on.
  ProgressBar1->move(kProgressLeft, (StatusBar1->height() - ProgressBar1->height()) / 2 + 1);
  scheduler_->StartMonitor();
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

std::string TfrmBrimtavel::GetIniPath() const {
  return options_.iniPath.empty() ? brim::GetIniPath() : options_.iniPath;
}

void TfrmBrimtavel::LoadSettings() {
  const std::string path = GetIniPath();
  // Without a settings file just the bitrate is chosen; the other controls keep the state they
  // were built with.
  if (!IsRegularFile(path)) {
    cboBitrate->setCurrentIndex(kDefaultBitrateChoice);
    return;
  }
  TIniFile ini(path);

  if (ini.SectionExists("OutputPath")) {
    std::vector<std::string> folders;
    for (int i = 0;; ++i) {
      // The keys are numbered from 0 without gaps and reading stops at the first one missing: with
      // Path0, Path1 and Path3 in the file, two folders are read.
      const std::string key = "Path" + std::to_string(i);
      if (!ini.ValueExists("OutputPath", key)) break;
      folders.push_back(ini.ReadString("OutputPath", key, ""));
    }
    // Each folder goes on top: fed last to first, Path0 ends on top.
    media_->RestoreOutputFolderHistory(folders);
  }

  // Has to be in media_ before the bitrate is set below, since that calls SetRate, and its answer
  // decides whether the notice appears.
  if (ini.ValueExists("Settings", "DontShowVBRWarning"))
    media_->DontShowVBRWarning = ini.ReadBool("Settings", "DontShowVBRWarning", false);

  int bitrate = kDefaultBitrateChoice;
  if (ini.ValueExists("Settings", "Bitrate")) bitrate = ini.ReadInteger("Settings", "Bitrate", kDefaultBitrateChoice);
  // Guards the index against a file that was edited or written with another list of rates. It also
  // catches the -1 that SaveSettings stores when no rate was chosen.
  if (bitrate < 0 || bitrate >= static_cast<int>(media_->bitrates.size())) bitrate = kDefaultBitrateChoice;
  cboBitrate->setCurrentIndex(bitrate);

  if (ini.ValueExists("Settings", "SaveToSource")) {
    // The radio button comes before chkRelative, whose handler acts only while rbSaveTo is
    // checked. With SaveToSource off and RelativePath on, rbSaveTo is already checked and sends no
    // signal; ticking chkRelative then sets InFolderKeepingTree.
    const bool toSource = ini.ReadBool("Settings", "SaveToSource", false);
    (toSource ? rbSaveToSource : rbSaveTo)->setChecked(true);
    rbSaveToSource->setFocusPolicy(toSource ? Qt::StrongFocus : Qt::ClickFocus);
    rbSaveTo->setFocusPolicy(toSource ? Qt::ClickFocus : Qt::StrongFocus);
  }
  if (ini.ValueExists("Settings", "JointStereo"))
    chkJointStereo->setChecked(ini.ReadBool("Settings", "JointStereo", false));
  if (ini.ValueExists("Settings", "RelativePath"))
    chkRelative->setChecked(ini.ReadBool("Settings", "RelativePath", false));
}

void TfrmBrimtavel::SaveSettings() {
  const std::string path = GetIniPath();
  if (!CreateParentFolders(path)) return;  // nothing written, nothing said

  TIniFile ini(path);
  ini.WriteInteger("Settings", "Bitrate", cboBitrate->currentIndex());
  // A folder whose name the file cannot hold (a line break, bytes that are
  // not UTF-8) is left out without leaving a gap that would end the list.
  int stored = 0;
  // The number goes up only after a successful write. If the second of three folders is refused,
  // the first and third are stored as Path0 and Path1, which LoadSettings reads without a break.
  for (const auto& folder : media_->OutputFolderHistory())
    if (ini.WriteString("OutputPath", "Path" + std::to_string(stored), folder)) ++stored;
  ini.WriteBool("Settings", "SaveToSource", rbSaveToSource->isChecked());
  ini.WriteBool("Settings", "JointStereo", chkJointStereo->isChecked());
  ini.WriteBool("Settings", "RelativePath", chkRelative->isChecked());
  ini.WriteBool("Settings", "DontShowVBRWarning", media_->DontShowVBRWarning);
  ini.UpdateFile();
}

// ---------------------------------------------------------------- shutdown

bool TfrmBrimtavel::FormCloseQuery() {
  // Set for the whole shutdown, because events are still served during the waits below and another
  // close request may arrive; closeEvent ignores it while this flag is set.
  closing_ = true;
  cboOutputPathExit();          // a folder typed but not confirmed is kept
  scheduler_->StopMonitor();    // ends at its next wake-up; served meanwhile
  if (BatchRunning()) scheduler_->StopConv();
  SaveSettings();               // before the wait, however long it is
  scheduler_->WaitForConversions();
  closing_ = false;
  // Lets a later close event through without repeating the shutdown.
  closed_ = true;
  return true;
}

void TfrmBrimtavel::closeEvent(QCloseEvent* event) {
  // A close request that arrives while the first one waits for the
  // conversions is answered by that first one.
  if (closing_) {
    event->ignore();
    return;
  }
  if (!closed_) FormCloseQuery();
  event->accept();
}

void TfrmBrimtavel::mnuExitClick() { close(); }

// ---------------------------------------------------------------- layout

void TfrmBrimtavel::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Covers a resize event that arrives before the constructor has created the client area.
  if (!client_) return;
  PlaceAnchored();  // the grid's new client width then calls FormResize
}

void TfrmBrimtavel::FormResize() { SetGridColumnSize(); }

void TfrmBrimtavel::SetGridColumnSize() {
  if (!Grid1) return;
  // The file column takes what FileColumnWidth works out from the inner width and the three other
  // visible columns. The hidden clmnNewFile is left out of the sum.
  const int width = FileColumnWidth(Grid1->viewport()->width(), Grid1->columnWidth(TFileListModel::clmnSize),
                                    Grid1->columnWidth(TFileListModel::clmnPercent),
                                    Grid1->columnWidth(TFileListModel::clmnProgress));
  Grid1->setColumnWidth(TFileListModel::clmnFile, width);
}

// ---------------------------------------------------------------- the grid

QVariant TfrmBrimtavel::Grid1GetValue(int column, int row) const {
  const QModelIndex cell = model_->index(row, column);
  return cell.data(column == TFileListModel::clmnProgress ? TFileListModel::kValueRole : Qt::DisplayRole);
}

void TfrmBrimtavel::Grid1DrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  delegate_->paint(painter, option, index);
}

TColorClass TfrmBrimtavel::ColorItem(int row) const { return model_->RowClass(row); }

// A running batch refuses the deletion, in line with the remove actions that EnableControls
// disables. The result tells whether the key was used, but eventFilter passes the key on to the
// grid either way.
bool TfrmBrimtavel::Grid1KeyDown(int key) {
  if (key != kDeleteKey || BatchRunning()) return false;
  btnRemoveClick();
  return true;
}

void TfrmBrimtavel::Grid1MouseDown(Qt::MouseButton, const QPoint& viewportPos) {
  const int rows = model_->rowCount();
  if (rows == 0) return;
  // rowAt gives -1 where there is no row. With five rows of 23 pixels, not scrolled, a press at y
  // 200 lies below the end at 115 and selects row 4.
  int row = Grid1->rowAt(viewportPos.y());
  if (row < 0) row = viewportPos.y() < 0 ? 0 : rows - 1;  // below the last row: the last row
  // Focus and selection are set by hand because eventFilter consumes the press and the grid never
  // sees it.
  Grid1->setFocus(Qt::MouseFocusReason);
  Grid1->selectRow(row);
}

void TfrmBrimtavel::SelectItemsInList(int colourClass) {
  const int rows = model_->rowCount();
  if (rows == 0) return;
  const int selected = SelectedRow();
  // Repeated clicks walk through the rows of the class, from the selected one on.
  for (int step = 1; step <= rows; ++step) {
    // Wraps round the end of the list. With five rows and row 3 selected the order is 4, 0, 1, 2,
    // 3, so the selected row is tried last and stays selected if it is the only one of its class.
    // With no selection, -1 + 1 + 5 leads to row 0 first.
    const int row = (selected + step + rows) % rows;
    if (static_cast<int>(ColorItem(row)) != colourClass) continue;
    Grid1->selectRow(row);
    Grid1->scrollTo(model_->index(row, TFileListModel::clmnFile), QAbstractItemView::EnsureVisible);
    return;
  }
}

// Returns -1 when nothing is selected; callers test for this before they use the number as an
// index.
int TfrmBrimtavel::SelectedRow() const {
  if (!Grid1 || !Grid1->selectionModel()) return -1;
  const QModelIndexList rows = Grid1->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// Counts whole rows: a viewport 400 pixels high holds 17 rows of 23, and the part of an eighteenth
// is not counted.
int TfrmBrimtavel::VisibleRowCount() const { return Grid1->viewport()->height() / kRowHeight; }

void TfrmBrimtavel::SetTopRow(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  Grid1->scrollTo(model_->index(row, TFileListModel::clmnFile), QAbstractItemView::PositionAtTop);
}

// ---------------------------------------------------------------- counters and meters

void TfrmBrimtavel::ShowSummary(const TListSummary& summary) {
  lblHeader->setText(Q(summary.filesCountText));
  lblYellow->setText(Q(summary.counterTexts.yellow));
  lblGreen->setText(Q(summary.counterTexts.green));
  lblRed->setText(Q(summary.counterTexts.red));
  lblNotValid->setText(Q(summary.counterTexts.notValid));
  const TMeters& meters = summary.meters;
  lblOldSize->setText(Q(meters.oldText));
  lblNewSize->setText(Q(meters.newText));
  PanelOldSize->resize(meters.oldBarWidth, PanelOldSize->height());
  // Yellow is the fallback: a class that is neither green nor red shows the yellow bar. The loop
  // below then leaves exactly one of the three visible.
  TSizeBar* shown = meters.bar == kClassGreen ? PanelNewGreen : meters.bar == kClassRed ? PanelNewRed : PanelNewYellow;
  for (TSizeBar* bar : {PanelNewYellow, PanelNewGreen, PanelNewRed}) bar->setVisible(bar == shown);
  shown->resize(meters.newBarWidth, shown->height());
}

// ---------------------------------------------------------------- commands

void TfrmBrimtavel::btnAddFilesClick() { media_->AddFilesFromDialog(); }
void TfrmBrimtavel::btnAddFolderClick() { media_->AddFolderFromDialog(); }

void TfrmBrimtavel::btnRemoveClick() {
  const int selected = SelectedRow();
  // The grid's row number is used directly as the position in the list, here and in
  // pmnuOpenOutputClick. A sorting or filtering model put between the two would break that.
  if (selected >= 0) media_->RemoveRows({static_cast<std::size_t>(selected)});
}

void TfrmBrimtavel::btnClearClick() { media_->ClearList(); }

void TfrmBrimtavel::btnStartClick() {
  cboOutputPathExit();  // a folder typed into the box enters the history and the plan first
  if (BatchRunning()) return scheduler_->StopConv();  // the command reads "Cancel" now
  // Start hands its warning back as text, and an empty text means there is nothing to show.
  const TStartResult started = scheduler_->Start();
  if (!started.warning.empty()) ShowWarning(started.warning);
}

void TfrmBrimtavel::btnDestClick() { media_->ChooseOutputFolder(); }

// The two radio buttons both report a change; only the one now checked acts.
void TfrmBrimtavel::rbSaveToChange(bool checked) {
  if (checked) media_->SetOutputLayout(chkRelative->isChecked() ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder);
  // Runs for the button being unchecked as well. The controls follow the layout held by media_, so
  // once the checked button has set it, the result is right whichever of the two signals came
  // first.
  EnableOutputFolderControls();
}

void TfrmBrimtavel::rbSaveToSourceChange(bool checked) {
  if (checked) media_->SetOutputLayout(TOutputLayout::BesideSources);
  EnableOutputFolderControls();
}

void TfrmBrimtavel::chkRelativeChange(bool checked) {
  // While files go beside their sources the tick changes nothing at once; rbSaveToChange reads it
  // when the user switches back to a folder.
  if (rbSaveTo->isChecked()) media_->SetOutputLayout(checked ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder);
}

// The single way from typed text to a confirmed folder: leaving the box, Return, Start and closing
// the window all come through here.
void TfrmBrimtavel::cboOutputPathExit() { media_->CommitOutputFolder(S(cboOutputPath->currentText())); }

// Return confirms the folder. Other keys pass the text on unconfirmed, so the history does not
// gain an entry for each letter typed.
void TfrmBrimtavel::cboOutputPathKeyUp(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    cboOutputPathExit();
  else
    media_->SetOutputFolderText(S(cboOutputPath->currentText()));
}

void TfrmBrimtavel::cboBitrateChange(int index) {
  // An index of -1 means that no rate is selected, so there is nothing to pass on.
  if (index < 0) return;
  if (media_->SetRate(index)) ShowModalMessage(Q(kVbrNoticeText), false);
}

void TfrmBrimtavel::pmnuOpenOutputClick() {
  const std::string box = S(cboOutputPath->currentText());
  const int selected = SelectedRow();
  const AllMediaInfo& files = media_->files;
  // Without a selected row, or for a row that has no planned path, the folder in the box is the
  // only candidate. It is opened if new files go to a folder and that folder exists.
  if (selected < 0 || files.Count() == 0 || static_cast<std::size_t>(selected) >= files.OutPath.size()) {
    if (rbSaveTo->isChecked() && IsFolder(box)) OpenURL(box);
    return;
  }
  const std::string& planned = files.OutPath[static_cast<std::size_t>(selected)];
  const std::string folder(FolderPart(planned));
  // A row that is not converted yet has no output file, so an existing folder is enough. If
  // neither is there, the folder in the box is tried, and if that fails too nothing is opened.
  if (IsRegularFile(planned) || IsFolder(folder))
    OpenURL(folder);
  else if (IsFolder(box))
    OpenURL(box);
}

void TfrmBrimtavel::OpenURL(const std::string& text) { OpenWithDesktop(text); }

void TfrmBrimtavel::mnuAboutClick() {
  // Lives on the stack, since exec returns only after the dialog has closed. Its result is not
  // needed.
  TfrmAbout about(this);
  about.exec();
}

void TfrmBrimtavel::EnableControls(bool enabled) {
  // mnuStart and mnuExit are left out on purpose: during a batch the first serves as Cancel, and
  // the second must still be able to close the window. The tool buttons follow their actions.
  for (QAction* action : {mnuAddFiles, mnuAddFolder, pmnuRemove, mnuClear, pmnuOpenOutput, mnuRemove, mnuAbout})
    action->setEnabled(enabled);
  for (QWidget* control : std::initializer_list<QWidget*>{btnDest, chkRelative, cboBitrate, chkJointStereo,
                                                          cboOutputPath, rbSaveTo, rbSaveToSource})
    control->setEnabled(enabled);
  // The loop above has switched everything on; the three folder controls are now set back to match
  // the radio button, as they mean nothing when files go beside their sources.
  if (enabled) {
    const bool toFolder = rbSaveTo->isChecked();
    cboOutputPath->setEnabled(toFolder);
    chkRelative->setEnabled(toFolder);
    btnDest->setEnabled(toFolder);
    mnuStart->setText("Start");
    mnuStart->setIcon(imgStart());
  } else {
    cboOutputPath->setEnabled(false);
    chkRelative->setEnabled(false);
    mnuStart->setText("Cancel");
    mnuStart->setIcon(imgStop());
  }
}

QIcon TfrmBrimtavel::imgStart() const {
  // Loaded at the first call, from BuildActions, by which time the resources are registered; later
  // calls return a cheap shared copy.
  static const QIcon icon(":/icons/play.svg");
  return icon;
}

QIcon TfrmBrimtavel::imgStop() const {
  static const QIcon icon(":/icons/stop.svg");
  return icon;
}

// Also answers false while scheduler_ does not exist, which is the case early in the constructor
// and late in the destructor.
bool TfrmBrimtavel::BatchRunning() const { return scheduler_ && scheduler_->BatchRunning(); }

void TfrmBrimtavel::AddPaths(const std::vector<std::string>& paths) { media_->AddPaths(paths); }

// ---------------------------------------------------------------- what the core asks

std::optional<std::vector<std::string>> TfrmBrimtavel::ChooseFiles() {
  const QStringList chosen =
      QFileDialog::getOpenFileNames(this, "Add Files", QString(), "MP3 Files (*.mp3);;All Files (*)");
  // Cancelling the dialog gives an empty list, which is reported as no answer at all, not as a
  // choice of no files.
  if (chosen.isEmpty()) return std::nullopt;
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(chosen.size()));
  for (const QString& p : chosen) paths.push_back(S(p));
  return paths;
}

std::optional<std::string> TfrmBrimtavel::ChooseFolder(TFolderChoice purpose) {
  const QString prompt = purpose == TFolderChoice::FolderToAdd
                             ? "Select a folder (files in all subdirectories will be included as well)."
                             : "Choose a folder for new files";
  const QString folder = QFileDialog::getExistingDirectory(this, prompt);
  if (folder.isEmpty()) return std::nullopt;
  return S(folder);
}

void TfrmBrimtavel::ShowOutputFolder(const std::string& text, const std::vector<std::string>& history) {
  // Clearing and refilling changes the edit text several times. Without the block each change
  // would go back to media_ through editTextChanged and overwrite the folder text held there.
  const QSignalBlocker quiet(cboOutputPath);
  cboOutputPath->clear();
  for (const auto& entry : history) cboOutputPath->addItem(Q(entry));
  if (!history.empty() && history.front() == text) cboOutputPath->setCurrentIndex(0);
  // Comes last because adding the first item and setting the index both write a history entry into
  // the edit field. A text that is not in the history is thus shown as it is.
  cboOutputPath->setEditText(Q(text));
}

void TfrmBrimtavel::EnableOutputFolderControls() {
  // Asks the layout in media_, not the radio buttons, which may be halfway through a change when
  // this is called.
  const bool enabled = UsesOutputFolder(media_->OutputLayout());
  cboOutputPath->setEnabled(enabled);
  chkRelative->setEnabled(enabled);
  btnDest->setEnabled(enabled);
}

void TfrmBrimtavel::ShowError(const std::string& text) { ShowModalMessage(Q(text), true); }

void TfrmBrimtavel::ShowWarning(const std::string& text) {
  QString shown = Q(text);
  shown.replace("\r\n", "\n");
  QMessageBox box(QMessageBox::Warning, kCaption, shown, QMessageBox::Ok, this);
  box.exec();
}

void TfrmBrimtavel::ShowModalMessage(const QString& text, bool error) {
  // While the main window is hidden, as it is during start-up, the box gets no parent and stands
  // on its own. exec returns once the user has answered, so the caller waits.
  QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Information, kCaption, text, QMessageBox::Ok,
                  isVisible() ? this : nullptr);
  box.exec();
}

void TfrmBrimtavel::ShowRunning(bool running) { EnableControls(!running); }
void TfrmBrimtavel::ShowStatus(const std::string& text) { lblProgress->setText(Q(text)); }
void TfrmBrimtavel::ShowCaption(const std::string& text) { setWindowTitle(Q(text)); }
// The range is 0 to 100; QProgressBar ignores a value outside it and keeps the old one.
void TfrmBrimtavel::ShowOverallProgress(int percent) { ProgressBar1->setValue(percent); }
void TfrmBrimtavel::PlayAlertSound() { QApplication::beep(); }
// The grid follows the list's model, which has already told it of the new
// progress and of a failed row's type and reason.
void TfrmBrimtavel::RowProgressed(int) {}
void TfrmBrimtavel::RowFinished(int, const TRowResult&) {}

// ---------------------------------------------------------------- events

void TfrmBrimtavel::dragEnterEvent(QDragEnterEvent* event) {
  // A drag without URLs is not accepted, so Qt delivers no drop for it.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmBrimtavel::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(S(url.toLocalFile()));
  // Accepted even if no URL was a local file; the list passed on is then empty.
  event->acceptProposedAction();
  // While a batch runs the list keeps the drop and lists it afterwards.
  AddPaths(paths);
}

bool TfrmBrimtavel::eventFilter(QObject* watched, QEvent* event) {
  if (Grid1 && watched == Grid1 && event->type() == QEvent::KeyPress) {
    // The result is dropped, so the grid still gets every key, including the ones it needs to move
    // the selection.
    Grid1KeyDown(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete ? kDeleteKey : 0);
    return false;  // the grid's usual handling follows
  }
  if (Grid1 && watched == Grid1->viewport() && event->type() == QEvent::Resize) {
    FormResize();  // the grid's client width changed
    return false;
  }
  if (Grid1 && watched == Grid1->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Any mouse button selects, so a right press picks the row under the pointer before the popup
    // menu opens and its commands apply to that row.
    Grid1MouseDown(mouse->button(), mouse->position().toPoint());
    return true;  // selected here; the press does nothing more
  }
  if (watched == cboOutputPath) {
    // Opening the drop-down list or a context menu also takes the focus away, with the popup
    // reason. That is not leaving the box, so a half-typed folder is not confirmed then.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
      cboOutputPathExit();
    else if (event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      cboOutputPathKeyUp(key);
    }
  }
  // Any button counts, and the release is passed on afterwards. Events from the other watched
  // objects match none of the labels and fall through.
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblGreen) SelectItemsInList(kClassGreen);
    if (watched == lblYellow) SelectItemsInList(kClassYellow);
    if (watched == lblRed) SelectItemsInList(kClassRed);
    if (watched == lblNotValid) SelectItemsInList(kClassNotValid);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace brim
