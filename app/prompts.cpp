#include "app/prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "batch/batch_scheduler.h"

namespace brim {

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  // A box raised before the window is shown (start-up) stands on its own.
  QMessageBox box(icon, kCaption, text, QMessageBox::Ok, parent && parent->isVisible() ? parent : nullptr);
  box.exec();
}

}  // namespace

std::optional<std::vector<std::string>> TPrompts::OpenFiles() const {
  const QStringList chosen =
      QFileDialog::getOpenFileNames(parent_, "Add Files", QString(), "MP3 Files (*.mp3);;All Files (*)");
  if (chosen.isEmpty()) return std::nullopt;
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(chosen.size()));
  for (const QString& p : chosen) paths.push_back(S(p));
  return paths;
}

std::optional<std::string> TPrompts::ChooseFolder(TFolderChoice purpose) const {
  const QString prompt = purpose == TFolderChoice::FolderToAdd
                             ? "Select a folder (files in all subdirectories will be included as well)."
                             : "Choose a folder for new files";
  const QString folder = QFileDialog::getExistingDirectory(parent_, prompt);
  if (folder.isEmpty()) return std::nullopt;
  return S(folder);
}

void TPrompts::Warning(const std::string& text) const {
  QString shown = Q(text);
  shown.replace("\r\n", "\n");
  // The warning comes during a batch, always over the shown window.
  QMessageBox box(QMessageBox::Warning, kCaption, shown, QMessageBox::Ok, parent_);
  box.exec();
}

void TPrompts::Error(const std::string& text) const { ShowBox(parent_, QMessageBox::Critical, Q(text)); }

TLargerFilesAnswer TPrompts::AskAboutLargerFiles(int count) const {
  const QString text = count == 1 ? QStringLiteral("1 file would not get smaller at the chosen rate.")
                                  : QStringLiteral("%1 files would not get smaller at the chosen rate.").arg(count);
  QMessageBox box(QMessageBox::Question, kCaption, text, QMessageBox::NoButton, parent_);
  box.setInformativeText("Convert them anyway, or skip them and convert the rest?");
  QPushButton* convert = box.addButton("&Convert Anyway", QMessageBox::AcceptRole);
  QPushButton* skip = box.addButton("&Skip Them", QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(skip);
  box.exec();
  if (box.clickedButton() == convert) return TLargerFilesAnswer::ConvertAnyway;
  if (box.clickedButton() == skip) return TLargerFilesAnswer::SkipThem;
  return TLargerFilesAnswer::Cancel;
}

void TPrompts::Information(const std::string& text) const {
  ShowBox(parent_, QMessageBox::Information, Q(text));
}

}  // namespace brim
