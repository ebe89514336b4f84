// Where new files go and what they are called: the three output modes, the
// copied folder tree, the time-stamped alternative name, the output-folder
// history and the write check.
#pragma once

#include <QDateTime>

#include <string>
#include <vector>

namespace brim {

inline constexpr const char* kResizedFilesFolder = "ResizedFiles";
inline constexpr const char* kWriteProbeName = "~wrtchk.tmp";
inline constexpr const char* kWriteProbeHead = "~wrtchk";  // kWriteProbeName in its two parts
inline constexpr const char* kWriteProbeTail = ".tmp";
inline constexpr int kOutputHistoryMax = 10;

struct TOutputOptions {
  bool save_to_source = false;  // rbSaveToSource; otherwise rbSaveTo
  bool keep_tree = false;      // chkRelative, counts only when !save_to_source
  std::string folder;         // the output box's text, used as typed
  // A copy for a device, both only when !save_to_source and each on its own:
  // the folder tree below the folder each file was added under (instead of
  // keep_tree), and the sources' own file names (no ".lite"). The controller
  // plans with them only while DeviceChoicesRefusal allows them.
  bool tree_below_added = false;
  bool original_names = false;
};

// The box's text + "/" + "ResizedFiles" + the source's folder + its file name
// (before the extension change). The whole folder path of the source is
// copied from the root.
std::string MakeRelativePath(const std::string& source, const std::string& outputFolder);

// The planned new path of a source by the output mode, always with
// ".lite.mp3" as extension.
std::string PlanOutPath(const std::string& source, const TOutputOptions& options);

// The box's text + "/" + the source's path below addedUnder, the folder it
// was found under when that folder was added: /Music/Artist/Album/b.mp3 added
// under /Music -> <box>/Artist/Album/b.mp3. A file named on its own
// (addedUnder "") goes to the top of the box's folder.
std::string MakeTreeBelowAddedPath(const std::string& source, const std::string& addedUnder,
                                   const std::string& outputFolder);

// The planned new path of a source found under addedUnder ("" for a file
// named on its own): PlanOutPath's, except that tree_below_added takes the
// tree below addedUnder instead of the whole folder path, and original_names
// keeps the source's file name as it is.
std::string PlanOutPath(const std::string& source, const std::string& addedUnder, const TOutputOptions& options);

// The month abbreviations of time-stamped names, January first: always
// these English ones, whatever the user's locale, so that a name never
// depends on who ran the batch and an earlier result can be recognised by it.
inline constexpr const char* kStampMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The folder of outputpath + inputpath's name without extension +
// "_ddMMMyy_hhmmss" (local time, the month as in kStampMonths) + ".lite" +
// outputpath's extension. Example: /Music/a/b.mp3, /Out/b.lite.mp3 at
// 14:30:05 on 5 March 2016 -> /Out/b_05Mar16_143005.lite.mp3. An outputpath
// that keeps the source's own name (no ".lite" before its extension) gets no
// ".lite" either: /Out/b.mp3 -> /Out/b_05Mar16_143005.mp3.
std::string OutputNameWithTimeDate(const std::string& inputpath, const std::string& outputpath,
                                   const QDateTime& localTime);

// The output-folder history: at most 10 folders, newest first, each ending in
// "/". Folders are told apart by their exact name: "/data/OUT/" and
// "/data/out/" are two folders on Linux.
class TOutputPathHistory {
 public:
  // Adds "/" if missing, moves the matching entry to the top or inserts the
  // text there, drops the eleventh. Returns the entry now on top (the text the
  // box shows), or "" when text is empty (nothing changes then).
  std::string TakeIntoHistory(const std::string& text);

  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// Why the new file of source cannot be given the name planned: "" when it
// can. A name in that path (the file's own, or a folder's still to be made)
// may be no longer than the nearest folder on the way that exists allows
// (pathconf's NAME_MAX, 255 bytes on most file systems); a longer one would
// fail the conversion only when its file is complete. Example: "the new file
// of '/m/<251 bytes>.mp3' cannot be named '/m/<256 bytes>.lite.mp3': a name in
// that path has 256 bytes, more than the 255 its folder takes".
std::string NewNameProblem(const std::string& source, const std::string& planned);

// Why a folder cannot take the new files as typed (after ExpandHomeFolder):
// "" when it can (a full path, or nothing typed yet), else the warning to
// show. A relative folder is refused rather than taken from the current
// folder, which the user never sees and did not choose; a "~name" left as it
// was names a user that is unknown here, and the warning says so.
std::string OutputFolderRefusal(const std::string& folder);

// The same as values, for a front end that words the refusal itself.
struct TFolderRefusal {
  enum TKind { None, HomeUnknown, UserUnknown, NotFullPath };
  TKind kind = None;
  std::string user;  // UserUnknown: the name after the "~"
};
TFolderRefusal OutputFolderRefusalOf(const std::string& folder);

// True when the folder exists or could be created (with its missing parents)
// and a file can be created in it. An empty name, or one holding a NUL,
// answers false and creates nothing.
//
// The probe never touches an existing file: it is created exclusively
// (O_CREAT | O_EXCL) under the name "~wrtchk.tmp"; when a file of that name is
// already there, the probe takes a fresh unique name beside it instead, so the
// user's file is neither truncated nor deleted. Only the probe this call
// created is removed. A folder created here stays even if the probe fails.
bool IsDirAccessible(const std::string& folder);

// Creates path exclusively (never over an entry that is there) and removes it
// again: 0, or the errno of the refusal (EEXIST: the name is taken).
int CreateAndRemoveProbe(const std::string& path);
// Whether folder (with its "/") takes a probe file named head + tail, made
// and removed by CreateAndRemoveProbe; when a file of that name is there
// already, a name of this process's own beside it is tried instead
// (head + ".<pid>.<n>" + tail), so the file that is there is never touched.
bool FolderTakesProbe(const std::string& folder, const std::string& head, const std::string& tail);

}  // namespace brim
