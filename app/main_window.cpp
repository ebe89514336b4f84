#include "app/main_window.h"
#include "app/qt_text.h"

#include <QAction>
#include <QRegularExpression>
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
#include "app/accessibility.h"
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
#include "app/window_texts.h"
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


// The platform's key for a standard command, else fallback: platforms with no
// desktop theme (offscreen, minimal) report Windows' bindings, which have no
// Quit.
QKeySequence StandardKey(QKeySequence::StandardKey key, const QKeySequence& fallback = {}) {
  const QKeySequence standard(key);
  return standard.isEmpty() ? fallback : standard;
}

// A command as the tool bar and its tool tip name it: its menu text without
// the mnemonic and the "..." that says a dialog follows. Chinese and Japanese
// menus write the mnemonic after the text in brackets ("添加文件(&F)..."),
// which goes as a whole; "&&" is a plain "&".
QString CommandName(const QString& menuText) {
  static const QRegularExpression trailingMnemonic(QStringLiteral("\\s*[(\uFF08]&[^&][)\uFF09]"));
  QString text = menuText;
  text.remove(trailingMnemonic);
  text.remove(QStringLiteral("...")).remove(QChar(0x2026));
  QString name;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      name += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == u'&') {
      name += u'&';
      ++i;
    }
  }
  return name.trimmed();
}

// A command's tool tip names its key, as its menu entry shows it: "Add Files
// (Ctrl+O)".
void ShowKeyInToolTip(QAction* action) {
  const QString name = CommandName(action->text());
  action->setIconText(name);
  const QKeySequence key = action->shortcut();
  action->setToolTip(key.isEmpty() ? name
                                   : TfrmBrimtavel::tr("%1 (%2)", "a command and its key").arg(name, key.toString(QKeySequence::NativeText)));
}

}  // namespace

TfrmBrimtavel::TfrmBrimtavel(TStartOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)) {
  InitBrimtavelResources();
  InstallAccessibleInterfaces();
  setObjectName("frmBrimtavel");
  setWindowTitle(kCaption);
  setWindowIcon(QIcon(":/icons/brimtavel.svg"));
  setAcceptDrops(true);

  dispatcher_ = std::make_unique<TQtDispatcher>();
  media_ = std::make_unique<TMediaController>(*this, *this);
  // A large tree is walked and inspected on a thread of its own; its rows
  // come in as they are found, and the window stays live meanwhile.
  media_->ListInBackground(*dispatcher_);
  prompts_ = std::make_unique<TPrompts>(this);
  model_ = &media_->Model();
  sort_model_ = new TFileSortModel(this);
  sort_model_->setSourceModel(model_);
  sort_model_->SetRows(&media_->Rows());
  delegate_ = new TFileGridDelegate(this);

  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);
  BuildActions();
  BuildMenus();
  auto* toolBar = new TToolBarPanel(client);
  counters_ = new TCounterRow(client);
  grid_ = new TFileGridView(client);
  grid_->setModel(sort_model_);
  grid_->setItemDelegate(delegate_);
  grid_->addAction(mnu_remove_);  // its Delete key works where the grid has the focus
  output_ = new TOutputLocationGroup(client);
  BuildFormat();
  meters_ = new TSizeMeters(client);
  // "Brimtavel for Linux 1.50" (ProductStatusText) in the user's words.
  const QString product =
      tr("Brimtavel for %1 %2").arg(QStringLiteral(BRIM_PLATFORM_NAME), Q(ProductVersion()));
  status_ = new TStatusRow(product, TWindowTexts::Idle(), client);
  auto* optionsColumn = new TOptionsColumn({output_, grp_format_, meters_}, client);
  LayOutClient(client, {toolBar, counters_, grid_, optionsColumn, status_,
                        [this](bool belowGrid) { meters_->SetSideBySide(belowGrid); }});

  // The tool bar's buttons carry the commands' actions.
  auto* shadow = new QGraphicsDropShadowEffect(toolBar);
  shadow->setOffset(0.71, 0.71);  // distance 1 at 45 degrees
  shadow->setBlurRadius(2);
  shadow->setColor(QColor(0, 0, 0, 153));
  toolBar->setGraphicsEffect(shadow);
  toolBar->AddButton(mnu_add_files_, "btnAddFiles");
  QToolButton* btnAddFolder = toolBar->AddButton(mnu_add_folder_, "btnAddFolder");
  toolBar->AddButton(mnu_remove_, "btnRemove");
  toolBar->AddButton(mnu_clear_, "btnClear");
  toolBar->AddButton(mnu_start_, "btnStart", /*startsGroup=*/true);
  btnAddFolder->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(btnAddFolder, &QWidget::customContextMenuRequested, this,
          [this, btnAddFolder](const QPoint& pos) { PopupMenu1_->popup(btnAddFolder->mapToGlobal(pos)); });

  ConnectParts();
  BuildViewMenu();
  NameControls();

  scheduler_ = std::make_unique<TBatchScheduler>(*media_, *this, *this, *dispatcher_);
  // Registered after the scheduler has made the task pool, so that at exit
  // it runs before the pool's destructor joins the workers.
  static const bool exitHookRegistered = std::atexit(&TfrmBrimtavel::EndAtProcessExit) == 0;
  if (exitHookRegistered) g_window_at_exit.store(this);

  try {
    SetUpWindow();  // the window's creation handler
  } catch (...) {
    // A window that never came to be (no thread for its workers under a
    // tight memory limit) must not be reached at exit.
    TfrmBrimtavel* self = this;
    g_window_at_exit.compare_exchange_strong(self, nullptr);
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
  scheduler_.reset();  // a batch still running is cancelled and waited for
  grid_->setModel(nullptr);
  sort_model_->setSourceModel(nullptr);
  model_ = nullptr;
  media_.reset();
  dispatcher_.reset();
}

// ---------------------------------------------------------------- building

void TfrmBrimtavel::BuildActions() {
  auto make = [this](const char* text, const char* name, void (TfrmBrimtavel::*handler)(),
                     const QKeySequence& key = {}) {
    auto* action = new QAction(tr(text), this);
    action->setObjectName(name);
    action->setIconVisibleInMenu(false);
    action->setShortcut(key);
    ShowKeyInToolTip(action);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  // An "&" marks the menu entry's mnemonic (unique within each menu); the
  // tool bar shows the texts without it.
  mnu_add_files_ = make(QT_TR_NOOP("Add &Files..."), "mnuAddFiles", &TfrmBrimtavel::btnAddFilesClick, StandardKey(QKeySequence::Open));
  mnu_add_files_->setIcon(QIcon(":/icons/add_files.svg"));
  mnu_add_folder_ = make(QT_TR_NOOP("Add F&older..."), "mnuAddFolder", &TfrmBrimtavel::btnAddFolderClick,
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
  mnu_add_folder_->setIcon(QIcon(":/icons/add_folder.svg"));
  mnu_remove_ = make(QT_TR_NOOP("&Remove File"), "mnuRemove", &TfrmBrimtavel::btnRemoveClick, StandardKey(QKeySequence::Delete));
  // Delete belongs to the grid (and the Remove button): in the folder box it
  // deletes a character, and nowhere else should it take files off the list.
  mnu_remove_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  mnu_remove_->setIcon(QIcon(":/icons/remove.svg"));
  mnu_clear_ = make(QT_TR_NOOP("&Clear List"), "mnuClear", &TfrmBrimtavel::btnClearClick);
  mnu_clear_->setIcon(QIcon(":/icons/clear.svg"));
  mnu_start_ = make(QT_TR_NOOP("&Start"), "mnuStart", &TfrmBrimtavel::btnStartClick);
  ShowStartCommand(true);
  mnu_exit_ = make(QT_TR_NOOP("E&xit"), "mnuExit", &TfrmBrimtavel::mnuExitClick,
                  StandardKey(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  mnu_about_ = make(QT_TR_NOOP("&About Brimtavel"), "mnuAbout", &TfrmBrimtavel::mnuAboutClick,
                   StandardKey(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
  pmnu_remove_ = make(QT_TR_NOOP("&Remove Selected File"), "pmnuRemove", &TfrmBrimtavel::btnRemoveClick);
  pmnu_open_output_ = make(QT_TR_NOOP("Open Output &Location"), "pmnuOpenOutput", &TfrmBrimtavel::pmnuOpenOutputClick);
}

void TfrmBrimtavel::ShowStartCommand(bool idle) {
  mnu_start_->setText(idle ? tr("&Start") : tr("C&ancel"));
  mnu_start_->setIcon(idle ? imgStart() : imgStop());
  // Ctrl+Return starts; during the batch Escape cancels it instead, so that
  // a second Ctrl+Return cannot stop what the first one started, and Escape
  // does nothing when there is nothing to stop.
  if (idle)
    mnu_start_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  else
    mnu_start_->setShortcut(QKeySequence(Qt::Key_Escape));
  ShowKeyInToolTip(mnu_start_);
}

void TfrmBrimtavel::BuildMenus() {
  QMenu* menuFile = menuBar()->addMenu(tr("&File"));
  menuFile->setObjectName("menuFile");
  menuFile->addAction(mnu_add_files_);
  menuFile->addAction(mnu_add_folder_);
  menuFile->addAction(mnu_remove_);
  menuFile->addAction(mnu_clear_);
  menuFile->addSeparator();
  menuFile->addAction(mnu_start_);
  menuFile->addSeparator();
  menuFile->addAction(mnu_exit_);
  QMenu* menuAbout = menuBar()->addMenu(tr("&About"));
  menuAbout->setObjectName("menuAbout");
  menuAbout->addAction(mnu_about_);

  PopupMenu1_ = new QMenu(this);
  PopupMenu1_->setObjectName("PopupMenu1");
  PopupMenu1_->addAction(mnu_add_files_);
  PopupMenu1_->addAction(mnu_add_folder_);
  PopupMenu1_->addAction(pmnu_remove_);
  PopupMenu1_->addAction(mnu_clear_);
  PopupMenu1_->addSeparator();
  PopupMenu1_->addAction(mnu_start_);
  PopupMenu1_->addSeparator();
  PopupMenu1_->addAction(pmnu_open_output_);
}

void TfrmBrimtavel::ConnectParts() {
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1_->popup(grid_->viewport()->mapToGlobal(pos)); });
  connect(grid_, &TFileGridView::ClientResized, this, &TfrmBrimtavel::FormResize);
  connect(counters_, &TCounterRow::CounterClicked, this, &TfrmBrimtavel::SelectItemsInList);
  connect(output_, &TOutputLocationGroup::SaveToToggled, this, &TfrmBrimtavel::rbSaveToChange);
  connect(output_, &TOutputLocationGroup::SaveToSourceToggled, this, &TfrmBrimtavel::rbSaveToSourceChange);
  connect(output_, &TOutputLocationGroup::RelativeToggled, this, &TfrmBrimtavel::chkRelativeChange);
  connect(output_, &TOutputLocationGroup::TreeBelowAddedToggled, this, &TfrmBrimtavel::chkTreeBelowAddedChange);
  connect(output_, &TOutputLocationGroup::OriginalNamesToggled, this,
          [this](bool on) { media_->SetOriginalNames(on); });
  connect(output_, &TOutputLocationGroup::DestClicked, this, &TfrmBrimtavel::btnDestClick);
  connect(output_, &TOutputLocationGroup::SkipConvertedToggled, this,
          [this](bool skip) { scheduler_->SetSkipConverted(skip); });
  // Typing changes only the text; it is committed on leaving or on Return.
  connect(output_, &TOutputLocationGroup::FolderEdited, this,
          [this](const QString& text) { media_->SetOutputFolderText(S(text)); });
  connect(output_, &TOutputLocationGroup::FolderLeft, this, &TfrmBrimtavel::cboOutputPathExit);
  connect(output_, &TOutputLocationGroup::FolderKeyUp, this, &TfrmBrimtavel::cboOutputPathKeyUp);
  connect(cbo_bitrate_, &QComboBox::currentIndexChanged, this, &TfrmBrimtavel::cboBitrateChange);
}

// ---------------------------------------------------------------- start-up

// (start-up and settings: main_window_startup.cpp)

// ---------------------------------------------------------------- shutdown
// (closing and asking: main_window_close.cpp)

void TfrmBrimtavel::EndAtProcessExit() {
  if (TfrmBrimtavel* window = g_window_at_exit.exchange(nullptr)) window->AbandonBatch();
}

void TfrmBrimtavel::AbandonBatch() {
  dispatcher_->Shutdown();
  if (!scheduler_) return;
  // A cancelled conversion removes its unfinished file and ends within one
  // packet; the bound only keeps a stuck read from holding the process.
  scheduler_->CancelAndWait(std::chrono::seconds(4));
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
  // While listing the command reads "Cancel": the rows found so far stay.
  if (media_->IsListing()) return media_->CancelListing();
  // A folder typed into the box enters the history and the plan first.
  const bool folderTaken = CommitFolderBox();
  if (BatchRunning()) return scheduler_->StopConv();  // the command reads "Cancel" now
  if (!folderTaken) return;  // refused and said why
  const TStartResult started = scheduler_->Start();
  if (started.outcome == TStartOutcome::FolderNotWritable)
    prompts_->Warning(S(TWindowTexts::NotAccessible(started.folder)));
  else if (!started.warning.empty())
    prompts_->Warning(started.warning);
}

void TfrmBrimtavel::btnDestClick() { media_->ChooseOutputFolder(); }

// The two radio buttons both report a change; only the one now checked acts.
void TfrmBrimtavel::rbSaveToChange(bool checked) {
  if (checked) media_->SetOutputLayout(FolderLayoutChosen());
  EnableOutputFolderControls();
}

TOutputLayout TfrmBrimtavel::FolderLayoutChosen() const {
  if (output_->TreeBelowAdded()) return TOutputLayout::InFolderKeepingTreeBelowAdded;
  return output_->Relative() ? TOutputLayout::InFolderKeepingTree : TOutputLayout::InFolder;
}

void TfrmBrimtavel::rbSaveToSourceChange(bool checked) {
  if (checked) media_->SetOutputLayout(TOutputLayout::BesideSources);
  EnableOutputFolderControls();
}

// Checking one tree option clears the other first: the layout follows the
// boxes as they stand after each signal.
void TfrmBrimtavel::chkRelativeChange(bool) {
  if (!output_->SaveToSource()) media_->SetOutputLayout(FolderLayoutChosen());
}

void TfrmBrimtavel::chkTreeBelowAddedChange(bool) {
  if (!output_->SaveToSource()) media_->SetOutputLayout(FolderLayoutChosen());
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
  if (quitting_) return false;
  // The core's reason, in the user's words: the folder as the core took it.
  const QString why = TWindowTexts::FolderRefusal(ExpandHomeFolder(S(output_->FolderText())));
  prompts_->Warning(why.isEmpty() ? commit.warning : S(why));
  output_->FocusFolderBox();
  return false;
}

void TfrmBrimtavel::cboOutputPathKeyUp(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) cboOutputPathExit();
}

void TfrmBrimtavel::cboBitrateChange(int index) {
  if (index < 0) return;
  if (media_->SetRate(index)) prompts_->Information(S(TWindowTexts::VbrNotice()));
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
  const bool hasRow = row >= 0 && static_cast<std::size_t>(row) < media_->RowCount();
  // A row's new file has a folder; a row that plans none ("Not valid"), and
  // no row at all, point at the folder box when it is in use.
  const std::string folder = hasRow ? std::string(FolderPart(media_->Row(static_cast<std::size_t>(row)).new_path)) : "";
  if (!folder.empty()) return OpenNearestFolder(folder);
  if (intoFolder) return OpenNearestFolder(box);
  prompts_->Information(S(tr("Select a file to open the folder its new file goes to.")));
}

void TfrmBrimtavel::OpenNearestFolder(const std::string& folder) {
  const std::string nearest = NearestExistingFolder(folder);
  if (nearest.empty())
    prompts_->Information(S(folder.empty() ? tr("No output folder has been chosen yet.")
                                           : tr("The folder \"%1\" does not exist, nor any folder above it.").arg(Q(folder))));
  else
    OpenURL(nearest);
}

void TfrmBrimtavel::OpenURL(const std::string& text) { OpenWithDesktop(text); }

void TfrmBrimtavel::mnuAboutClick() {
  TfrmAbout about(this);
  about.exec();
}

void TfrmBrimtavel::SelectItemsInList(int colourClass) {
  const int rows = sort_model_->rowCount();
  if (rows == 0) return;
  const int selected = grid_->CurrentRow();
  // Repeated clicks walk down the grid as the user sees it (sorted or not)
  // through the rows of the class, from the selected one on.
  for (int step = 1; step <= rows; ++step) {
    const int viewRow = (selected + step + rows) % rows;
    if (static_cast<int>(model_->RowClass(sort_model_->ListRow(viewRow))) != colourClass) continue;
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

void TfrmBrimtavel::EnableControls(bool enabled) {
  for (QAction* action :
       {mnu_add_files_, mnu_add_folder_, pmnu_remove_, mnu_clear_, pmnu_open_output_, mnu_remove_, mnu_about_})
    action->setEnabled(enabled);
  cbo_bitrate_->setEnabled(enabled);
  btn_fit_->setEnabled(enabled);
  chk_joint_stereo_->setEnabled(enabled);
  output_->SetLocked(!enabled);
  ShowStartCommand(enabled && !media_->IsListing());
}

// ---------------------------------------------------------------- drops

void TfrmBrimtavel::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmBrimtavel::dropEvent(QDropEvent* event) {
  if (quitting_) return event->ignore();
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) paths.push_back(S(url.toLocalFile()));
  event->acceptProposedAction();
  // While a batch runs the list keeps the drop and lists it afterwards.
  AddPaths(paths);
}

}  // namespace brim
