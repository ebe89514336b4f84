/*
 * Runs the window's dialogs modally and turns what the user did into plain values: byte paths, an
 * optional, or an enumerated answer. Text and paths cross to QString and back through the helpers
 * at the top, so callers deal in std::string. The two add dialogs each start from a remembered
 * folder, and a choice, but not a cancel, replaces it for the next call. The question boxes
 * compare the clicked button with the ones they added, and treat anything else as Cancel.
 */
#include "app/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "app/window_texts.h"
#include "batch/batch_scheduler.h"
#include "media/path_text.h"
#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {

namespace {

// The size is passed along, so a NUL inside the text does not end the conversion early.
QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// File names are bytes; the dialogs speak QString. encodeName and decodeName
// are the file system's own conversion, which the dialogs use as well.
QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string HomeFolder() { return ToPath(QDir::homePath()); }

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  // A box raised before the window is shown (start-up) stands on its own.
  QMessageBox box(icon, kCaption, text, QMessageBox::Ok, parent && parent->isVisible() ? parent : nullptr);
  box.exec();
}

}  // namespace

std::string AddDialogStartFolder(const std::string& remembered) {
  // The folder may have been removed or unmounted since it was stored, so it is tested at each
  // opening.
  if (!remembered.empty() && IsFolder(remembered)) return remembered;
  // Without user folders configured this is ~/Music, which many systems
  // never create: only a folder that is there is worth opening.
  const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  // writableLocation gives an empty string when it cannot determine the place.
  if (!music.isEmpty() && IsFolder(ToPath(music))) return ToPath(music);
  return HomeFolder();
}

std::string OutputChooserStartFolder(const std::string& shown) {
  // The "~" must go first: the file system takes it as an ordinary name, and the full-path test
  // below would refuse it.
  const std::string folder = ExpandHomeFolder(shown);
  // A relative name is refused even if it exists, since it would depend on the process's current
  // folder: "out" leads to the home folder, "/data/out" opens when it is there.
  if (IsFullPath(folder) && IsFolder(folder)) return folder;
  return HomeFolder();
}

// Both are stored unchecked, empty or stale ones included, because AddDialogStartFolder tests them
// when a dialog opens.
void TPrompts::RememberFolders(const std::string& addFiles, const std::string& addFolder) {
  add_files_folder_ = addFiles;
  add_folder_folder_ = addFolder;
}

std::optional<std::vector<std::string>> TPrompts::OpenFiles() {
  // Qt reads the patterns from the parentheses in these texts, so a translation has to keep
  // "(*.mp3)" and "(*)". The first filter is the one selected at the start.
  const QStringList chosen = QFileDialog::getOpenFileNames(
      parent_, tr("Add Files"), FromPath(AddDialogStartFolder(add_files_folder_)),
      tr("MP3 Files (*.mp3)") + ";;" + tr("All Files (*)"));
  // Besides reporting the cancel, this guarantees that paths.front() below has an element.
  if (chosen.isEmpty()) return std::nullopt;
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(chosen.size()));
  for (const QString& p : chosen) paths.push_back(ToPath(p));
  add_files_folder_ = FolderToOpen(paths.front());
  return paths;
}

std::optional<std::string> TPrompts::ChooseFolder(TFolderChoice purpose, const std::string& outputShown) {
  const bool adding = purpose == TFolderChoice::FolderToAdd;
  const QString prompt = adding ? tr("Select a folder (files in all subdirectories will be included as well).")
                                : tr("Choose a folder for new files");
  // outputShown counts only for an output folder; when adding, the remembered folder decides.
  const std::string start = adding ? AddDialogStartFolder(add_folder_folder_) : OutputChooserStartFolder(outputShown);
  const QString folder = QFileDialog::getExistingDirectory(parent_, prompt, FromPath(start));
  if (folder.isEmpty()) return std::nullopt;
  std::string chosen = ToPath(folder);
  // An output choice leaves this object unchanged; the caller gets it only as the return value.
  if (adding) add_folder_folder_ = chosen;
  return chosen;
}

void TPrompts::Warning(const std::string& text) const {
  QString shown = Q(text);
  // "a\r\nb" is shown as "a\nb"; a CR without an LF stays in the text.
  shown.replace("\r\n", "\n");
  // The warning comes during a batch, always over the shown window.
  QMessageBox box(QMessageBox::Warning, kCaption, shown, QMessageBox::Ok, parent_);
  box.exec();
}

void TPrompts::Error(const std::string& text) const { ShowBox(parent_, QMessageBox::Critical, Q(text)); }

TLargerFilesAnswer TPrompts::AskAboutLargerFiles(int count) const {
  QMessageBox box(QMessageBox::Question, kCaption, TWindowTexts::LargerFiles(count), QMessageBox::NoButton, parent_);
  box.setInformativeText(tr("Convert them anyway, copy them unchanged, or skip them and convert the rest?"));
  // All three answers share AcceptRole, so the role cannot tell them apart. The button pointers
  // are kept and compared with clickedButton() after exec().
  QPushButton* convert = box.addButton(tr("&Convert Anyway"), QMessageBox::AcceptRole);
  QPushButton* skip = box.addButton(tr("&Skip Them"), QMessageBox::AcceptRole);
  // Their sources as they are, under their new names: none is missing, none grows.
  QPushButton* copy = box.addButton(tr("Copy &Unchanged"), QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  // Pressing Return at once therefore leaves the larger files out of the batch.
  box.setDefaultButton(skip);
  box.exec();
  if (box.clickedButton() == convert) return TLargerFilesAnswer::ConvertAnyway;
  if (box.clickedButton() == skip) return TLargerFilesAnswer::SkipThem;
  if (box.clickedButton() == copy) return TLargerFilesAnswer::CopyUnchanged;
  // Reached by the Cancel button, and by Escape or closing the box, which Qt maps to that button.
  return TLargerFilesAnswer::Cancel;
}

TEarlierResultsAnswer TPrompts::AskAboutEarlierResults(int count, const std::string& earlier_rate,
                                                       const std::string& chosenRate) const {
  // The question names the earlier rate and the text below it the chosen one, so both are in view
  // before anything is replaced.
  QMessageBox box(QMessageBox::Question, kCaption, TWindowTexts::EarlierResults(count, Q(earlier_rate)),
                  QMessageBox::NoButton, parent_);
  box.setInformativeText(TWindowTexts::ReplaceEarlier(Q(chosenRate)));
  QPushButton* replace = box.addButton(tr("&Replace Them"), QMessageBox::AcceptRole);
  QPushButton* keep = box.addButton(tr("&Keep Them"), QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  // Nothing is written over unless asked for.
  box.setDefaultButton(keep);
  box.exec();
  if (box.clickedButton() == replace) return TEarlierResultsAnswer::Replace;
  if (box.clickedButton() == keep) return TEarlierResultsAnswer::Keep;
  return TEarlierResultsAnswer::Cancel;
}

TSpaceAnswer TPrompts::AskAboutSpace(const TSpaceNeed& need) const {
  QMessageBox box(QMessageBox::Warning, kCaption, TWindowTexts::NotEnoughSpace(need), QMessageBox::NoButton, parent_);
  box.setInformativeText(
      tr("Converting anyway stops once the disk is full; the files finished by then are complete."));
  QPushButton* convert = box.addButton(tr("&Convert Anyway"), QMessageBox::AcceptRole);
  // This pointer is kept, unlike in the other questions, because the button is made both the
  // default and the escape button.
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  // Nothing starts that cannot finish unless asked for.
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  box.exec();
  // Only a click on the convert button starts the batch; every other way out of the box counts as
  // Cancel.
  return box.clickedButton() == convert ? TSpaceAnswer::ConvertAnyway : TSpaceAnswer::Cancel;
}

void TPrompts::Information(const std::string& text) const {
  ShowBox(parent_, QMessageBox::Information, Q(text));
}

}  // namespace brim
