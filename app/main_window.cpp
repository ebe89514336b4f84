#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/about_box.h"
#include "app/counter_row.h"
#include "app/file_grid_delegate.h"
#include "app/file_grid_view.h"
#include "app/file_sort_model.h"
#include "app/main_layout.h"
#include "app/open_url.h"
#include "app/output_location_group.h"
#include "app/product.h"
#include "app/desktop_notification.h"
#include "app/prompts.h"
#include "app/size_meters.h"
#include "app/window_settings.h"
#include "media/colour_class.h"
#include "media/file_list_model.h"
#include "media/path_text.h"
#include "platform/path_split.h"
#include "mp3meta/mp3_error.h"
#include "platform/app_paths.h"
#include "platform/file_ops.h"

// The pictures are compiled into the window's static library; its resource
// initialiser has to be called by name, from outside any namespace.
static void InitBrimtavelResources() { Q_INIT_RESOURCE(resources); }

namespace brim {

namespace {

// The window the exit handler looks after; null once it is destroyed.
std::atomic<TfrmBrimtavel*> g_window_at_exit{nullptr};

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// The platform's key for a standard command, else fallback: platforms with no
// desktop theme (offscreen, minimal) report Windows' bindings, which have no
// Quit.
QKeySequence StandardKey(QKeySequence::StandardKey key, const QKeySequence& fallback = {}) {
  const QKeySequence standard(key);
  return standard.isEmpty() ? fallback : standard;
}

// A command's tool tip names its key, as its menu entry shows it: "Add Files
// (Ctrl+O)". iconText() is the text without its "&" and "...".
void ShowKeyInToolTip(QAction* action) {
  const QString name = action->iconText();
  const QKeySequence key = action->shortcut();
  action->setToolTip(key.isEmpty() ? name
                                   : QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
}

}  // namespace

TfrmBrimtavel::TfrmBrimtavel(TStartOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  InitBrimtavelResources();
  setObjectName("frmBrimtavel");
  setWindowTitle(kCaption);
  setWindowIcon(QIcon(":/icons/brimtavel.svg"));
  setAcceptDrops(true);

  dispatcher_ = std::make_unique<TQtDispatcher>();
  media_ = std::make_unique<TMediaController>(*this, *this);
  prompts_ = std::make_unique<TPrompts>(this);
  model_ = &media_->Model();
  sortModel_ = new TFileSortModel(this);
  sortModel_->setSourceModel(model_);
  delegate_ = new TFileGridDelegate(this);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);
  BuildActions();
  BuildMenus();
  auto* toolBar = new TToolBarPanel(client);
  counters_ = new TCounterRow(client);
  grid_ = new TFileGridView(client);
  grid_->setModel(sortModel_);
  grid_->setItemDelegate(delegate_);
  grid_->addAction(mnuRemove_);  // its Delete key works where the grid has the focus
  output_ = new TOutputLocationGroup(client);
  BuildFormat();
  meters_ = new TSizeMeters(client);
  status_ = new TStatusRow(Q(ProductStatusText()), QString::fromLatin1(kIdleStatusText), client);
  auto* optionsColumn = new TOptionsColumn({output_, grpFormat_, meters_}, client);
  LayOutClient(client, {toolBar, counters_, grid_, optionsColumn, status_});

  // The tool bar's buttons carry the commands' actions.
  auto* shadow = new QGraphicsDropShadowEffect(toolBar);
  shadow->setOffset(0.71, 0.71);  // distance 1 at 45 degrees
  shadow->setBlurRadius(2);
  shadow->setColor(QColor(0, 0, 0, 153));
  toolBar->setGraphicsEffect(shadow);
  toolBar->AddButton(mnuAddFiles_, "btnAddFiles");
  QToolButton* btnAddFolder = toolBar->AddButton(mnuAddFolder_, "btnAddFolder");
  toolBar->AddButton(mnuRemove_, "btnRemove");
  toolBar->AddButton(mnuClear_, "btnClear");
  toolBar->AddButton(mnuStart_, "btnStart", /*startsGroup=*/true);
  btnAddFolder->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(btnAddFolder, &QWidget::customContextMenuRequested, this,
          [this, btnAddFolder](const QPoint& pos) { PopupMenu1_->popup(btnAddFolder->mapToGlobal(pos)); });

  ConnectParts();

  scheduler_ = std::make_unique<TBatchScheduler>(*media_, *this, *this, *dispatcher_);
  // Registered after the scheduler has made the task pool, so that at exit
  // it runs before the pool's destructor joins the workers.
  static const bool exitHookRegistered = std::atexit(&TfrmBrimtavel::EndAtProcessExit) == 0;
  if (exitHookRegistered) g_window_at_exit.store(this);

  try {
    SetUpWindow();  // the window's creation handler
  } catch (...) {
    // A window that never came to be (no thread for the monitor under a
    // tight memory limit) must not be reached at exit or by a tag error.
    TfrmBrimtavel* self = this;
    g_window_at_exit.compare_exchange_strong(self, nullptr);
    SetMP3ErrorReporter({});
    throw;
  }
  if (!started_) return;
  PlaceWindow();
  FormResize();
}

TfrmBrimtavel::~TfrmBrimtavel() {
  // FormDestroy: nothing may reach the window once it is going.
  TfrmBrimtavel* self = this;
  g_window_at_exit.compare_exchange_strong(self, nullptr);
  SetMP3ErrorReporter({});
  if (scheduler_) {
    if (BatchRunning()) {
      scheduler_->StopConv();
      scheduler_->WaitForConversions();
    }
    scheduler_.reset();  // stops the monitor and waits for it first
  }
  grid_->setModel(nullptr);
  sortModel_->setSourceModel(nullptr);
  model_ = nullptr;
  media_.reset();
  dispatcher_.reset();
}

// ---------------------------------------------------------------- building

void TfrmBrimtavel::BuildActions() {
  auto make = [this](const char* text, const char* name, void (TfrmBrimtavel::*handler)(),
                     const QKeySequence& key = {}) {
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setObjectName(name);
    action->setIconVisibleInMenu(false);
    action->setShortcut(key);
    ShowKeyInToolTip(action);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  // An "&" marks the menu entry's mnemonic (unique within each menu); the
  // tool bar shows the texts without it.
  mnuAddFiles_ = make("Add &Files...", "mnuAddFiles", &TfrmBrimtavel::btnAddFilesClick, StandardKey(QKeySequence::Open));
  mnuAddFiles_->setIcon(QIcon(":/icons/add_files.svg"));
  mnuAddFolder_ = make("Add F&older...", "mnuAddFolder", &TfrmBrimtavel::btnAddFolderClick,
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  mnuAddFolder_->setIcon(QIcon(":/icons/add_folder.svg"));
  mnuRemove_ = make("&Remove File", "mnuRemove", &TfrmBrimtavel::btnRemoveClick, StandardKey(QKeySequence::Delete));
  // Delete belongs to the grid (and the Remove button): in the folder box it
  // deletes a character, and nowhere else should it take files off the list.
  mnuRemove_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  mnuRemove_->setIcon(QIcon(":/icons/remove.svg"));
  mnuClear_ = make("&Clear List", "mnuClear", &TfrmBrimtavel::btnClearClick);
  mnuClear_->setIcon(QIcon(":/icons/clear.svg"));
  mnuStart_ = make("&Start", "mnuStart", &TfrmBrimtavel::btnStartClick);
  ShowStartCommand(true);
  mnuExit_ = make("E&xit", "mnuExit", &TfrmBrimtavel::mnuExitClick,
                  StandardKey(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  mnuAbout_ = make("&About Brimtavel", "mnuAbout", &TfrmBrimtavel::mnuAboutClick,
                   StandardKey(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
  pmnuRemove_ = make("&Remove Selected File", "pmnuRemove", &TfrmBrimtavel::btnRemoveClick);
  pmnuOpenOutput_ = make("Open Output &Location", "pmnuOpenOutput", &TfrmBrimtavel::pmnuOpenOutputClick);
}

void TfrmBrimtavel::ShowStartCommand(bool idle) {
  mnuStart_->setText(idle ? "&Start" : "C&ancel");
  mnuStart_->setIcon(idle ? imgStart() : imgStop());
  // Ctrl+Return starts; during the batch Escape cancels it instead, so that
  // a second Ctrl+Return cannot stop what the first one started, and Escape
  // does nothing when there is nothing to stop.
  if (idle)
    mnuStart_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  else
    mnuStart_->setShortcut(QKeySequence(Qt::Key_Escape));
  ShowKeyInToolTip(mnuStart_);
}

void TfrmBrimtavel::BuildMenus() {
  QMenu* menuFile = menuBar()->addMenu("&File");
  menuFile->setObjectName("menuFile");
  menuFile->addAction(mnuAddFiles_);
  menuFile->addAction(mnuAddFolder_);
  menuFile->addAction(mnuRemove_);
  menuFile->addAction(mnuClear_);
  menuFile->addSeparator();
  menuFile->addAction(mnuStart_);
  menuFile->addSeparator();
  menuFile->addAction(mnuExit_);
  QMenu* menuAbout = menuBar()->addMenu("&About");
  menuAbout->setObjectName("menuAbout");
  menuAbout->addAction(mnuAbout_);

  PopupMenu1_ = new QMenu(this);
  PopupMenu1_->setObjectName("PopupMenu1");
  PopupMenu1_->addAction(mnuAddFiles_);
  PopupMenu1_->addAction(mnuAddFolder_);
  PopupMenu1_->addAction(pmnuRemove_);
  PopupMenu1_->addAction(mnuClear_);
  PopupMenu1_->addSeparator();
  PopupMenu1_->addAction(mnuStart_);
  PopupMenu1_->addSeparator();
  PopupMenu1_->addAction(pmnuOpenOutput_);
}

void TfrmBrimtavel::BuildFormat() {
  // Its mnemonic takes the keyboard to the rate box.
  grpFormat_ = new QGroupBox("Output &MP3 Format", centralWidget());
  grpFormat_->setObjectName("grpFormat");
  cboBitrate_ = new QComboBox(grpFormat_);
  cboBitrate_->setObjectName("cboBitrate");
  // Fifteen of the 24 rates at a time. Fusion and other styles that open the
  // list as a menu over the box ignore the count unless the popup is a plain
  // list.
  cboBitrate_->setMaxVisibleItems(15);
  cboBitrate_->setStyleSheet("QComboBox { combobox-popup: 0; }");
  chkJointStereo_ = new QCheckBox("&Joint stereo (if available)", grpFormat_);
  chkJointStereo_->setObjectName("chkJointStereo");
  auto* column = new QVBoxLayout(grpFormat_);
  column->setContentsMargins(18, 8, 16, 10);
  column->setSpacing(8);
  column->addWidget(cboBitrate_);
  column->addWidget(chkJointStereo_);
}

void TfrmBrimtavel::ConnectParts() {
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1_->popup(grid_->viewport()->mapToGlobal(pos)); });
  connect(grid_, &TFileGridView::ClientResized, this, &TfrmBrimtavel::FormResize);
  connect(counters_, &TCounterRow::CounterClicked, this, &TfrmBrimtavel::SelectItemsInList);
  connect(output_, &TOutputLocationGroup::SaveToToggled, this, &TfrmBrimtavel::rbSaveToChange);
  connect(output_, &TOutputLocationGroup::SaveToSourceToggled, this, &TfrmBrimtavel::rbSaveToSourceChange);
  connect(output_, &TOutputLocationGroup::RelativeToggled, this, &TfrmBrimtavel::chkRelativeChange);
  connect(output_, &TOutputLocationGroup::DestClicked, this, &TfrmBrimtavel::btnDestClick);
  connect(output_, &TOutputLocationGroup::SkipConvertedToggled, this,
          [this](bool skip) { scheduler_->SetSkipConverted(skip); });
  // Typing changes only the text; it is committed on leaving or on Return.
  connect(output_, &TOutputLocationGroup::FolderEdited, this,
          [this](const QString& text) { media_->SetOutputFolderText(S(text)); });
  connect(output_, &TOutputLocationGroup::FolderLeft, this, &TfrmBrimtavel::cboOutputPathExit);
  connect(output_, &TOutputLocationGroup::FolderKeyUp, this, &TfrmBrimtavel::cboOutputPathKeyUp);
  connect(cboBitrate_, &QComboBox::currentIndexChanged, this, &TfrmBrimtavel::cboBitrateChange);
}

// ---------------------------------------------------------------- start-up

void TfrmBrimtavel::CheckRequiredLibraries() {
  // FFmpeg's libraries are linked (without one the loader stops us before
  // main); what can still be missing is a component inside them. One box
  // names every missing one, then the application ends.
  const std::vector<TFFmpegComponent> missing = MissingFFmpegComponents(
      options_.requiredComponents.empty() ? RequiredFFmpegComponents() : options_.requiredComponents);
  if (!missing.empty()) prompts_->Error(MissingFFmpegText(missing));
  started_ = missing.empty();
}

void TfrmBrimtavel::SetUpWindow() {
  // The current folder stays the one the user started us in: relative paths
  // on the command line mean what they say, and nothing lands next to the
  // executable.
  CheckRequiredLibraries();
  if (!started_) return;

  // The media list and the task list exist, empty, from the window's birth;
  // FFmpeg 5 registers its formats, codecs and filters itself.
  {
    const QSignalBlocker quiet(cboBitrate_);
    cboBitrate_->clear();
    for (const auto& text : media_->bitrates) cboBitrate_->addItem(Q(text));
    cboBitrate_->setCurrentIndex(-1);  // no choice yet: the settings make the first
  }

  // An unexpected error inside the tag code, from whichever thread, reaches
  // the user as a message box raised on the main thread. It is only posted:
  // a worker that waited for the box to be closed would hold its conversion,
  // and a close (a termination signal, say) waiting for the conversions from
  // inside that very box would never end. Once the window is closing, no box
  // holds the close up: the text goes to standard error.
  SetMP3ErrorReporter([this](const std::string& message) {
    QMetaObject::invokeMethod(
        this,
        [this, message] {
          if (closing_ || closed_)
            std::fprintf(stderr, "Brimtavel: %s\n", message.c_str());
          else
            prompts_->Error(message);
        },
        Qt::QueuedConnection);
  });

  LoadSettings();

  chkJointStereo_->hide();
  scheduler_->StartMonitor();
}

std::string TfrmBrimtavel::GetIniPath() const {
  return options_.iniPath.empty() ? brim::GetIniPath() : options_.iniPath;
}

void TfrmBrimtavel::LoadSettings() { ApplySettings(LoadWindowSettings(GetIniPath())); }

void TfrmBrimtavel::ApplySettings(const TWindowSettings& settings) {
  media_->RestoreOutputFolderHistory(settings.outputPaths);
  media_->DontShowVBRWarning = settings.dontShowVbrWarning;
  cboBitrate_->setCurrentIndex(settings.bitrate);
  output_->ApplySaved(settings.saveToSource, settings.relativePath, settings.skipConverted);
  scheduler_->SetSkipConverted(settings.skipConverted);
  chkJointStereo_->setChecked(settings.jointStereo);
  prompts_->RememberFolders(settings.addFilesFolder, settings.addFolderFolder);
  if (settings.place.known) {
    savedPlace_ = QRect(settings.place.left, settings.place.top, settings.place.width, settings.place.height);
    savedMaximized_ = settings.place.maximized;
  }
}

void TfrmBrimtavel::PlaceWindow() {
  PlaceOnScreen(this);
  if (!savedPlace_) return;
  RestoreOnScreen(this, *savedPlace_);
  if (savedMaximized_) setWindowState(windowState() | Qt::WindowMaximized);
}

TWindowSettings TfrmBrimtavel::CurrentSettings() const {
  TWindowSettings settings;
  settings.bitrate = cboBitrate_->currentIndex();
  settings.outputPaths = media_->OutputFolderHistory();
  settings.saveToSource = output_->SaveToSource();
  settings.jointStereo = chkJointStereo_->isChecked();
  settings.relativePath = output_->Relative();
  settings.skipConverted = output_->SkipConverted();
  settings.dontShowVbrWarning = media_->DontShowVBRWarning;
  settings.addFilesFolder = prompts_->AddFilesFolder();
  settings.addFolderFolder = prompts_->AddFolderFolder();
  // The frame's top-left and the client's size, as RestoreOnScreen takes
  // them; a maximized window keeps the place it goes back to.
  const bool maximized = isMaximized();
  const QRect client = maximized ? normalGeometry() : geometry();
  const QPoint frameOffset = maximized ? QPoint() : geometry().topLeft() - pos();
  settings.place = {true, client.left() - frameOffset.x(), client.top() - frameOffset.y(), client.width(),
                    client.height(), maximized};
  return settings;
}

// A settings file that is left as it is (not ours, read-only, too large) is
// not worth a box at every close: one line on standard error, once.
void TfrmBrimtavel::SaveSettings() {
  std::string why;
  if (SaveWindowSettings(CurrentSettings(), GetIniPath(), &why) || why.empty() || settings_not_saved_told_) return;
  settings_not_saved_told_ = true;
  std::fprintf(stderr, "Brimtavel: the settings were not saved: %s\n", why.c_str());
}

// ---------------------------------------------------------------- shutdown

bool TfrmBrimtavel::FormCloseQuery() {
  closing_ = true;
  cboOutputPathExit();          // a folder typed but not confirmed is kept
  scheduler_->StopMonitor();    // ends at its next wake-up; served meanwhile
  if (BatchRunning()) scheduler_->StopConv();
  SaveSettings();               // before the wait, however long it is
  scheduler_->WaitForConversions();
  // Drops and option changes held back for the end of the batch die with
  // the window; nothing is listed or planned after it has closed.
  media_->DropDeferred();
  closing_ = false;
  closed_ = true;
  return true;
}

void TfrmBrimtavel::closeEvent(QCloseEvent* event) {
  // A close request that arrives while the first one asks or waits for the
  // conversions is answered by that first one.
  if (closing_ || asking_) {
    event->ignore();
    return;
  }
  if (!closed_) {
    if (!ConfirmCloseDuringBatch()) {
      event->ignore();
      return;
    }
    FormCloseQuery();
  }
  event->accept();
}

bool TfrmBrimtavel::ConfirmCloseDuringBatch() {
  if (!ask_on_close_ || !BatchRunning()) return true;
  QMessageBox box(QMessageBox::Question, kCaption, "Stop converting and quit?", QMessageBox::NoButton, this);
  QPushButton* stop = box.addButton("&Stop and quit", QMessageBox::DestructiveRole);
  QPushButton* keep = box.addButton("&Keep converting", QMessageBox::RejectRole);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  asking_ = &box;
  box.exec();  // the conversions go on meanwhile
  asking_ = nullptr;
  // A signal that arrived while the box was open answered it.
  return box.clickedButton() == stop || !ask_on_close_;
}

void TfrmBrimtavel::CloseWithoutAsking() {
  ask_on_close_ = false;
  if (asking_) {
    asking_->reject();  // the close that asked goes on and quits
    return;
  }
  close();
}

void TfrmBrimtavel::EndAtProcessExit() {
  if (TfrmBrimtavel* window = g_window_at_exit.exchange(nullptr)) window->AbandonBatch();
}

void TfrmBrimtavel::AbandonBatch() {
  dispatcher_->Shutdown();
  if (!scheduler_) return;
  scheduler_->StopConv();
  // A cancelled or failed conversion removes its unfinished file and frees
  // its transcoder within one packet; the bound only keeps a stuck read
  // from holding the process.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (scheduler_->TaskCountValue() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  try {
    SaveSettings();
  } catch (const std::exception&) {
    // The process is ending either way.
  }
}

void TfrmBrimtavel::mnuExitClick() { close(); }

void TfrmBrimtavel::FormResize() { SetGridColumnSize(); }

// ---------------------------------------------------------------- commands

void TfrmBrimtavel::btnAddFilesClick() { media_->AddFilesFromDialog(); }
void TfrmBrimtavel::btnAddFolderClick() { media_->AddFolderFromDialog(); }

// Every selected row goes at once (the core refuses during a batch).
void TfrmBrimtavel::btnRemoveClick() {
  std::vector<std::size_t> selected = SelectedRows();
  if (!selected.empty()) media_->RemoveRows(std::move(selected));
}

void TfrmBrimtavel::btnClearClick() { media_->ClearList(); }

void TfrmBrimtavel::btnStartClick() {
  // A folder typed into the box enters the history and the plan first.
  const bool folderTaken = CommitFolderBox();
  if (BatchRunning()) return scheduler_->StopConv();  // the command reads "Cancel" now
  if (!folderTaken) return;  // refused and said why
  const TStartResult started = scheduler_->Start();
  if (!started.warning.empty()) prompts_->Warning(started.warning);
}

void TfrmBrimtavel::btnDestClick() { media_->ChooseOutputFolder(); }

// The two radio buttons both report a change; only the one now checked acts.
void TfrmBrimtavel::rbSaveToChange(bool checked) {
  if (checked)
    media_->SetOutputLayout(output_->Relative() ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder);
  EnableOutputFolderControls();
}

void TfrmBrimtavel::rbSaveToSourceChange(bool checked) {
  if (checked) media_->SetOutputLayout(TOutputLayout::BesideSources);
  EnableOutputFolderControls();
}

void TfrmBrimtavel::chkRelativeChange(bool checked) {
  if (!output_->SaveToSource())
    media_->SetOutputLayout(checked ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder);
}

void TfrmBrimtavel::cboOutputPathExit() { CommitFolderBox(); }

bool TfrmBrimtavel::CommitFolderBox() {
  // With the new files beside their sources the box is not used (it is
  // disabled, which also takes the focus from it): whatever it holds is
  // neither taken nor refused, and stops nothing.
  if (!UsesOutputFolder(media_->OutputLayout())) return true;
  const TFolderCommit commit = media_->CommitOutputFolder(S(output_->FolderText()));
  if (commit.accepted) return true;
  // A close commits what it can and asks nothing.
  if (closing_ || closed_) return false;
  prompts_->Warning(commit.warning);
  output_->FocusFolderBox();
  return false;
}

void TfrmBrimtavel::cboOutputPathKeyUp(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) cboOutputPathExit();
}

void TfrmBrimtavel::cboBitrateChange(int index) {
  if (index < 0) return;
  if (media_->SetRate(index)) prompts_->Information(kVbrNoticeText);
}

void TfrmBrimtavel::pmnuOpenOutputClick() {
  const int selected = SelectedRow();
  OpenOutputLocationOf(selected);
}

void TfrmBrimtavel::OpenOutputLocationOf(int row) {
  const bool intoFolder = !output_->SaveToSource();
  // The folder the rows are planned into: a text the box refused is not one.
  const std::string box = media_->OutputFolder();
  // With the box empty nothing is planned yet ("/" is no choice of the user's).
  if (intoFolder && box.empty()) return OpenNearestFolder(box);
  const AllMediaInfo& files = media_->files;
  const bool hasRow = row >= 0 && static_cast<std::size_t>(row) < files.OutPath.size();
  // A row's new file has a folder; a row that plans none ("Not valid"), and
  // no row at all, point at the folder box when it is in use.
  const std::string folder = hasRow ? std::string(FolderPart(files.OutPath[static_cast<std::size_t>(row)])) : "";
  if (!folder.empty()) return OpenNearestFolder(folder);
  if (intoFolder) return OpenNearestFolder(box);
  prompts_->Information("Select a file to open the folder its new file goes to.");
}

void TfrmBrimtavel::OpenNearestFolder(const std::string& folder) {
  const std::string nearest = NearestExistingFolder(folder);
  if (nearest.empty())
    prompts_->Information(folder.empty() ? "No output folder has been chosen yet."
                                         : "The folder \"" + folder + "\" does not exist, nor any folder above it.");
  else
    OpenURL(nearest);
}

void TfrmBrimtavel::OpenURL(const std::string& text) { OpenWithDesktop(text); }

void TfrmBrimtavel::mnuAboutClick() {
  TfrmAbout about(this);
  about.exec();
}

void TfrmBrimtavel::SelectItemsInList(int colourClass) {
  const int rows = sortModel_->rowCount();
  if (rows == 0) return;
  const int selected = grid_->CurrentRow();
  // Repeated clicks walk down the grid as the user sees it (sorted or not)
  // through the rows of the class, from the selected one on.
  for (int step = 1; step <= rows; ++step) {
    const int viewRow = (selected + step + rows) % rows;
    if (static_cast<int>(model_->RowClass(sortModel_->ListRow(viewRow))) != colourClass) continue;
    grid_->SelectAndShow(viewRow);
    return;
  }
}

QIcon TfrmBrimtavel::imgStart() {
  static const QIcon icon(":/icons/play.svg");
  return icon;
}

QIcon TfrmBrimtavel::imgStop() {
  static const QIcon icon(":/icons/stop.svg");
  return icon;
}

bool TfrmBrimtavel::BatchRunning() const { return scheduler_ && scheduler_->BatchRunning(); }

void TfrmBrimtavel::AddPaths(const std::vector<std::string>& paths) { media_->AddPaths(paths); }

// ---------------------------------------------------------------- what the core asks

std::optional<std::vector<std::string>> TfrmBrimtavel::ChooseFiles() { return prompts_->OpenFiles(); }
std::optional<std::string> TfrmBrimtavel::ChooseFolder(TFolderChoice purpose) {
  return prompts_->ChooseFolder(purpose, S(output_->FolderText()));
}
void TfrmBrimtavel::ShowError(const std::string& text) { prompts_->Error(text); }
TLargerFilesAnswer TfrmBrimtavel::AskAboutLargerFiles(int count) { return prompts_->AskAboutLargerFiles(count); }
TEarlierResultsAnswer TfrmBrimtavel::AskAboutEarlierResults(int count, const std::string& earlierRate,
                                                            const std::string& chosenRate) {
  return prompts_->AskAboutEarlierResults(count, earlierRate, chosenRate);
}
// One message names every folder the listing went past.
void TfrmBrimtavel::ShowSkippedFolders(const std::vector<TSkippedFolder>& skipped) {
  prompts_->Error(SkippedFoldersText(skipped));
}

int TfrmBrimtavel::SelectedRow() const { return grid_ ? sortModel_->ListRow(grid_->CurrentRow()) : -1; }

std::vector<std::size_t> TfrmBrimtavel::SelectedRows() const {
  std::vector<std::size_t> rows;
  if (!grid_) return rows;
  for (const int viewRow : grid_->SelectedRows())
    if (const int row = sortModel_->ListRow(viewRow); row >= 0) rows.push_back(static_cast<std::size_t>(row));
  return rows;
}
void TfrmBrimtavel::SetGridColumnSize() { if (grid_) grid_->FitFileColumn(); }

void TfrmBrimtavel::ShowSummary(const TListSummary& summary) {
  counters_->ShowColorCounters(summary.counterTexts);
  meters_->Show(summary.meters);
}

void TfrmBrimtavel::ShowFilesCount(const std::string& text) { counters_->ShowFilesCount(text); }

void TfrmBrimtavel::ShowOutputFolder(const std::string& text, const std::vector<std::string>& history) {
  output_->ShowOutputPath(text, history);
}

void TfrmBrimtavel::EnableOutputFolderControls() {
  output_->EnableFolderControls(UsesOutputFolder(media_->OutputLayout()));
}

void TfrmBrimtavel::ShowRunning(bool running) {
  if (running) grid_->StartFollowing();
  EnableControls(!running);
}
void TfrmBrimtavel::ShowStatus(const std::string& text) { status_->SetProgressText(Q(text)); }
void TfrmBrimtavel::ShowCaption(const std::string& text) { setWindowTitle(Q(text)); }
void TfrmBrimtavel::ShowOverallProgress(int percent) { status_->SetProgress(percent); }
int TfrmBrimtavel::VisibleRowCount() const { return grid_->VisibleRowCount(); }
// The core names the list's row; the grid shows it where its order puts it.
void TfrmBrimtavel::SetTopRow(int row) { grid_->FollowRow(sortModel_->ViewRow(row)); }
void TfrmBrimtavel::BatchEnded(const TBatchTotals&, const std::string& summary) {
  if (closed_) return;  // the user has quit: no sound, no notice
  status_->SetProgressText(Q(summary));
  QApplication::beep();
  // A user who went on with something else hears of the end from the desktop.
  if (!isActiveWindow()) NotifyDesktop(kCaption, summary);
}
// The grid follows the list's model, which has already told it (through the
// sort model, which maps the row) of the new progress and of a failed row's
// type and reason.
void TfrmBrimtavel::RowProgressed(int) {}
void TfrmBrimtavel::RowFinished(int, const TRowResult&) {}

void TfrmBrimtavel::EnableControls(bool enabled) {
  for (QAction* action :
       {mnuAddFiles_, mnuAddFolder_, pmnuRemove_, mnuClear_, pmnuOpenOutput_, mnuRemove_, mnuAbout_})
    action->setEnabled(enabled);
  cboBitrate_->setEnabled(enabled);
  chkJointStereo_->setEnabled(enabled);
  output_->SetLocked(!enabled);
  ShowStartCommand(enabled);
}

// ---------------------------------------------------------------- drops

void TfrmBrimtavel::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmBrimtavel::dropEvent(QDropEvent* event) {
  if (closing_ || closed_) return event->ignore();
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(S(url.toLocalFile()));
  event->acceptProposedAction();
  // While a batch runs the list keeps the drop and lists it afterwards.
  AddPaths(paths);
}

}  // namespace brim
