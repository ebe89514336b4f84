#include "media/output_naming.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "media/media_info.h"
#include "media/path_text.h"

namespace brim {

std::string MakeRelativePath(const std::string& source, const std::string& outputFolder) {
  std::string result = WithTrailingSlash(outputFolder);
  result += kResizedFilesFolder;
  // Source paths begin with "/", so the copied tree starts with the source's
  // top folder right under ResizedFiles.
  result += WithTrailingSlash(FolderPart(source));
  result += FileNamePart(source);
  return result;
}

std::string PlanOutPath(const std::string& source, const std::string& type, const TOutputOptions& options) {
  if (EqualsIgnoringAsciiCase(type, kTypeNotValid)) return kTypeNotValid;
  if (options.saveToSource) return ChangeExtToLite(source);
  if (options.keepTree) return ChangeExtToLite(MakeRelativePath(source, options.folder));
  return ChangeExtToLite(WithTrailingSlash(options.folder) + std::string(FileNamePart(source)));
}

std::string OutputNameWithTimeDate(const std::string& inputpath, const std::string& outputpath,
                                   const QDateTime& localTime) {
  const std::string_view inputName = FileNamePart(inputpath);
  const std::string_view inputExt = ExtensionOf(inputpath);
  const QDate date = localTime.date();
  const QTime time = localTime.time();
  // "_ddmmmyy_hhmmss": day, abbreviated month name, two-digit year, 24-hour time.
  const QString stamp = QStringLiteral("_%1%2%3_%4%5%6")
                            .arg(date.day(), 2, 10, QLatin1Char('0'))
                            .arg(QLatin1String(date.isValid() ? kStampMonths[date.month() - 1] : ""))
                            .arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                            .arg(time.hour(), 2, 10, QLatin1Char('0'))
                            .arg(time.minute(), 2, 10, QLatin1Char('0'))
                            .arg(time.second(), 2, 10, QLatin1Char('0'));
  std::string result(FolderPart(outputpath));
  result += inputName.substr(0, inputName.size() - inputExt.size());
  result += stamp.toStdString();
  result += ".lite";
  result += ExtensionOf(outputpath);
  return result;
}

std::string TOutputPathHistory::PathComboBoxWork(const std::string& text) {
  if (text.empty()) return {};
  const std::string folder = WithTrailingSlash(text);
  const auto found = std::find(entries_.begin(), entries_.end(), folder);
  if (found == entries_.end())
    entries_.insert(entries_.begin(), folder);
  else
    std::rotate(entries_.begin(), found, found + 1);
  if (entries_.size() > static_cast<size_t>(kOutputHistoryMax)) entries_.resize(kOutputHistoryMax);
  return entries_.front();
}

std::string OutputFolderRefusal(const std::string& folder) {
  if (folder.empty() || IsFullPath(folder)) return {};
  return "The output folder \"" + folder + "\" is not a full path. Type a folder that starts with / or ~.";
}

namespace {

// Creates name in folder only if no such entry exists. Returns the open
// descriptor, or -1 with errno set (EEXIST when the name is taken).
int CreateExclusive(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

bool IsDirAccessible(const std::string& folder) {
  // A NUL would cut the name short and create another folder.
  if (folder.empty() || folder.find('\0') != std::string::npos) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    ec.clear();
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) return false;
  }
  const std::string prefix = WithTrailingSlash(folder);
  std::string probe = prefix + kWriteProbeName;
  int fd = CreateExclusive(probe);
  // A file of the probe's name belongs to someone else: probe beside it under
  // a name of our own instead of truncating or deleting it.
  for (int attempt = 0; fd < 0 && errno == EEXIST && attempt < 100; ++attempt) {
    probe = prefix + "~wrtchk." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
    fd = CreateExclusive(probe);
  }
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace brim
