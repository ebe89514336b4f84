/*
 * Plans the path of a new file from its source path and the output choices, and tests whether the
 * disk can take that path. The planning functions and the time-stamped name are pure text work, so
 * they give the same answer whether or not a folder exists. NewNameProblem and the probes look at
 * the disk: the first compares name lengths with the nearest existing folder's limit, the others
 * create and remove a file. Only the history object keeps state between calls.
 */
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
#include "platform/file_ops.h"

namespace brim {

// The source must be a full path, because its leading "/" is what separates it from ResizedFiles.
// For /Music/a/b.mp3 and the folder /out the result is "/out/" + "ResizedFiles" + "/Music/a/" +
// "b.mp3".
std::string MakeRelativePath(const std::string& source, const std::string& outputFolder) {
  std::string result = WithTrailingSlash(outputFolder);
  result += kResizedFilesFolder;
  // Source paths begin with "/", so the copied tree starts with the source's
  // top folder right under ResizedFiles.
  result += WithTrailingSlash(FolderPart(source));
  result += FileNamePart(source);
  return result;
}

// save_to_source is tested first, so keep_tree and folder have no effect while it is set.
std::string PlanOutPath(const std::string& source, const TOutputOptions& options) {
  if (options.save_to_source) return ChangeExtToLite(source);
  if (options.keep_tree) return ChangeExtToLite(MakeRelativePath(source, options.folder));
  return ChangeExtToLite(WithTrailingSlash(options.folder) + std::string(FileNamePart(source)));
}

std::string MakeTreeBelowAddedPath(const std::string& source, const std::string& addedUnder,
                                   const std::string& outputFolder) {
  std::string_view below = FileNamePart(source);
  // The walk names every file it finds by the added folder's path + "/"
  // (when missing) + the rest.
  const std::string added = addedUnder.empty() ? std::string() : WithTrailingSlash(addedUnder);
  // The trailing "/" in added keeps /Music from matching /Music2/b.mp3, and the size test leaves
  // at least one character below it. A source that fails either test keeps the bare file name set
  // above.
  if (!added.empty() && source.size() > added.size() && source.compare(0, added.size(), added) == 0)
    below = std::string_view(source).substr(added.size());
  return WithTrailingSlash(outputFolder) + std::string(below);
}

std::string PlanOutPath(const std::string& source, const std::string& addedUnder, const TOutputOptions& options) {
  // With neither device option in force the shorter overload decides alone. Below this point
  // tree_below_added wins over keep_tree, and original_names only decides whether the extension
  // changes.
  if (options.save_to_source || (!options.tree_below_added && !options.original_names))
    return PlanOutPath(source, options);
  std::string path;
  if (options.tree_below_added)
    path = MakeTreeBelowAddedPath(source, addedUnder, options.folder);
  else if (options.keep_tree)
    path = MakeRelativePath(source, options.folder);
  else
    path = WithTrailingSlash(options.folder) + std::string(FileNamePart(source));
  return options.original_names ? path : ChangeExtToLite(path);
}

// The stem comes from inputpath, while the folder and the ending come from outputpath.
std::string OutputNameWithTimeDate(const std::string& inputpath, const std::string& outputpath,
                                   const QDateTime& localTime) {
  const std::string_view inputName = FileNamePart(inputpath);
  const std::string_view inputExt = ExtensionOf(inputpath);
  // An invalid date has month 0, which would index before the start of kStampMonths; the isValid
  // test below puts an empty month text there instead.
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
  const std::string_view outputName = FileNamePart(outputpath);
  const std::string_view outputExt = ExtensionOf(outputpath);
  // The planned ending is recognised by cutting the extension first: b.lite.mp3 leaves "b.lite",
  // which ends in ".lite", while b.mp3 leaves "b".
  if (outputName.substr(0, outputName.size() - outputExt.size()).ends_with(".lite")) result += ".lite";
  result += outputExt;
  return result;
}

std::string TOutputPathHistory::TakeIntoHistory(const std::string& text) {
  if (text.empty()) return {};
  const std::string folder = WithTrailingSlash(text);
  // The search runs after the slash is added, so "/out" and "/out/" are one entry.
  const auto found = std::find(entries_.begin(), entries_.end(), folder);
  if (found == entries_.end())
    entries_.insert(entries_.begin(), folder);
  else
    std::rotate(entries_.begin(), found, found + 1);
  // An insertion can make the list one too long, and the entry dropped is the last, thus the
  // oldest. The rotation above keeps the order of the others: taking c from a, b, c gives c, a, b.
  if (entries_.size() > static_cast<size_t>(kOutputHistoryMax)) entries_.resize(kOutputHistoryMax);
  return entries_.front();
}

std::string NewNameProblem(const std::string& source, const std::string& planned) {
  // The nearest folder on the way that exists says how long a name may be.
  std::string_view existing = FolderPart(planned);
  while (!existing.empty() && !IsFolder(std::string(existing))) existing = ParentFolder(existing);
  // With no existing folder on the way, the current folder's limit is used and every part of
  // planned is measured.
  const std::string folder = existing.empty() ? std::string(".") : std::string(existing);
  // pathconf answers -1 both for an error and for no fixed limit; either way 255 is assumed.
  long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = 255;
  // The names below it, each of which is still to be made.
  size_t longest = 0;
  // existing is a leading part of planned, so its size is where the names still to be made begin.
  const std::string_view rest = std::string_view(planned).substr(existing.size());
  for (size_t at = 0; at <= rest.size();) {
    // The last name has no "/" after it, so its end is the end of the text; at then passes
    // rest.size() and the loop stops. "New/b.lite.mp3" gives the lengths 3 and 11.
    const size_t slash = std::min(rest.find('/', at), rest.size());
    longest = std::max(longest, slash - at);
    at = slash + 1;
  }
  if (longest <= static_cast<size_t>(limit)) return {};
  return "the new file of '" + source + "' cannot be named '" + planned + "': a name in that path has " +
         std::to_string(longest) + " bytes, more than the " + std::to_string(limit) + " its folder takes";
}

TFolderRefusal OutputFolderRefusalOf(const std::string& folder) {
  if (folder.empty() || IsFullPath(folder)) return {};
  // A "~" still there is one that no home folder could stand for.
  if (folder.front() == '~') {
    // The name runs from after the "~" to the first "/" or the end: "~bob/x" gives "bob", and
    // "~/x" gives an empty name, which means the user's own home.
    std::string user = folder.substr(1, folder.find('/') == std::string::npos ? std::string::npos
                                                                               : folder.find('/') - 1);
    if (user.empty()) return {TFolderRefusal::HomeUnknown, {}};
    return {TFolderRefusal::UserUnknown, std::move(user)};
  }
  return {TFolderRefusal::NotFullPath, {}};
}

std::string OutputFolderRefusal(const std::string& folder) {
  const TFolderRefusal refusal = OutputFolderRefusalOf(folder);
  const std::string named = "The output folder \"" + folder + "\"";
  switch (refusal.kind) {
    case TFolderRefusal::None: break;
    case TFolderRefusal::HomeUnknown:
      return named + " cannot be used: your home folder is unknown. Type a folder that starts with /.";
    case TFolderRefusal::UserUnknown: return named + " cannot be used: the user \"" + refusal.user + "\" is unknown.";
    case TFolderRefusal::NotFullPath: return named + " is not a full path. Type a folder that starts with / or ~.";
  }
  return {};
}

int CreateAndRemoveProbe(const std::string& path) {
  // O_EXCL makes open fail with EEXIST for any entry of that name, even a dangling symbolic link,
  // so the unlink below is reached only after this call has made the file itself.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  ::unlink(path.c_str());
  return 0;
}

bool FolderTakesProbe(const std::string& folder, const std::string& head, const std::string& tail) {
  // Only EEXIST leads to another name; any other refusal, such as missing permission, ends the
  // probe at once. A second try is named like "~wrtchk.4242.0.tmp".
  int err = CreateAndRemoveProbe(folder + head + tail);
  // A file of the probe's name belongs to someone else: probe beside it under
  // a name of our own instead of truncating or deleting it.
  for (int attempt = 0; err == EEXIST && attempt < 100; ++attempt)
    err = CreateAndRemoveProbe(folder + head + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + tail);
  return err == 0;
}

bool IsDirAccessible(const std::string& folder) {
  // A NUL would cut the name short and create another folder.
  if (folder.empty() || folder.find('\0') != std::string::npos) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    // The test above can leave an error for a missing folder, which must not be taken for a
    // failure of the creation.
    ec.clear();
    fs::create_directories(folder, ec);
    // The folder is looked at again rather than trusting the return value of create_directories,
    // which is also false when there was nothing to create.
    if (ec || !fs::is_directory(folder, ec)) return false;
  }
  return FolderTakesProbe(WithTrailingSlash(folder), kWriteProbeHead, kWriteProbeTail);
}

}  // namespace brim
