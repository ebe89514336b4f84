// brimtavel-cli info: what the frame scan and the tag readers see in a file.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/json_text.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/mpeg_info.h"
#include "mp3meta/streams.h"
#include "mp3meta/id3v2_appended.h"

namespace brim::cli {
namespace {

// Turns file arguments into reports and prints them one at a time, as a JSON line or as indented
// text. RunInfo sorts options from names and gives each name a fresh TFileReport; Inspect fills
// it, and JsonLine or PlainText then formats what it holds without touching the file again. One
// stream serves the frame scan and the tag readers in turn, so the order of the steps in Inspect
// matters. A file that fails does not stop the loop; it only turns the exit status to kExitFailed.
constexpr const char* kHelp =
    "usage: brimtavel-cli info [--json] [--stats] [--] FILE...\n"
    "\n"
    "For each FILE: whether it is valid MPEG audio and, if so, its MPEG version,\n"
    "layer, bit rate (the average one when a Xing/Info or VBRI header gives the\n"
    "frame count), sample rate, channel mode, frame count, play time in whole\n"
    "seconds, VBR, the offset of the first accepted frame header and the file\n"
    "size; then the ID3v1 tag (present, version, track, genre) and the ID3v2 tag\n"
    "(present, read result, version, flags, tag size, padding, and each frame's\n"
    "ID and body size), and an ID3v2 tag appended after the audio (offset, size,\n"
    "footer, version and each frame's ID and body size).\n"
    "\n"
    "  --json    one JSON object per file and line\n"
    "  --stats   add the number of bytes the frame scan read from the file\n"
    "\n"
    "A file that cannot be opened gives an \"error\" and the other files are still\n"
    "shown. Exit status: 0 all files are valid MPEG audio, 1 a file could not be\n"
    "read or is not valid MPEG audio, 2 wrong usage.\n";

struct TInfoOptions {
  bool json = false;
  bool stats = false;
};

// What one file gave.
struct TFileReport {
  std::string path;
  std::string error;       // the file could not be opened or read
  std::string scanError;   // a frame was found but gave no play time
  TMpegInfo mpeg;
  int64_t scanBytesRead = 0;
  TID3v1Tag id3v1;
  TID3v2Tag id3v2;
  TMP3Error id3v2Result = ID3ERR_NoTag;
  TID3v2AppendedTag appended;
  TID3v2Tag appendedFrames;  // the appended tag's bytes, read as a tag
};

// An unexpected error the tag code met goes to standard error as it stands;
// the report goes on with what was read.
const TMP3Status& PrintAlert(const TMP3Status& status) {
  // The argument itself is returned, so a call can be wrapped in place and still be asked for its
  // Code(). It may be a temporary: use the result within the same expression, since a stored
  // reference would dangle.
  if (status.Unexpected()) std::fprintf(stderr, "%s\n", status.Status().Alert().c_str());
  return status;
}

// Needs r.path set and lets no std::exception out. When one is caught, fields read before it keep
// their values, but the non-empty error makes both formatters return before showing them.
void Inspect(TFileReport& r) {
  try {
    TFileStream stream(r.path, TFileStream::Mode::Read);
    r.scanError = r.mpeg.LoadFromStream(stream).Status().Text();
    // Must be taken before the tag readers use the same stream, or their bytes would be counted as
    // the scan's.
    r.scanBytesRead = stream.BytesRead();
    PrintAlert(r.id3v1.ReadFromStream(stream));
    // The ID3v1 reader has just used this stream, so the position goes back to the start for the
    // ID3v2 reader.
    stream.Seek(0);
    r.id3v2Result = PrintAlert(r.id3v2.ReadFromStream(stream)).Code();
    // The bytes of an appended tag go through the same TID3v2Tag reader as the tag before the
    // audio. That gives the version and frames shown for it, while offset, size and footer come
    // from r.appended.
    if (r.appended.ReadFromStream(stream) == MP3ERR_None) {
      TMemoryStream bytes(r.appended.Bytes());
      PrintAlert(r.appendedFrames.ReadFromStream(bytes));
    }
  } catch (const std::exception& e) {
    r.error = e.what();
  }
}

// ---- JSON -------------------------------------------------------------------

const char* Bool(bool b) { return b ? "true" : "false"; }

// Major 3 and Minor 0 give "3.0". PlainText puts "2." in front of it; JsonLine does not.
std::string Id3v2Version(const TID3v2Tag& tag) {
  return std::to_string(tag.Version().Major) + "." + std::to_string(tag.Version().Minor);
}

// Returns the array's elements without the brackets, which the caller writes, so a tag without
// frames ends up as "[]".
std::string FramesJson(const TID3v2Tag& tag) {
  std::string j;
  for (size_t i = 0; i < tag.Frames.size(); ++i) {
    const auto& f = *tag.Frames[i];
    if (i) j += ", ";
    j += "{\"id\": " + JsonString(f.IDString()) + ", \"size\": " + std::to_string(f.Data().size()) + "}";
  }
  return j;
}

std::string JsonLine(const TFileReport& r, const TInfoOptions& options) {
  // JsonPathFields begins with ", " to follow another field. As the first field here it loses
  // those two characters: , "path": "a.mp3" becomes {"path": "a.mp3".
  std::string j = "{" + JsonPathFields("path", r.path).substr(2);
  if (!r.error.empty()) return j + ", \"error\": " + JsonString(r.error) + "}";

  const TMpegInfo& m = r.mpeg;
  j += ", \"filesize\": " + std::to_string(m.Filesize());
  // The std::string is needed because + cannot join a literal to a const char*. The audio fields
  // below are written even when this one is false, unlike in PlainText.
  j += ", \"valid\": " + std::string(Bool(m.Valid()));
  if (!r.scanError.empty()) j += ", \"scan_error\": " + JsonString(r.scanError);
  j += ", \"version\": " + std::to_string(m.Version());
  j += ", \"layer\": " + std::to_string(m.Layer());
  j += ", \"bitrate\": " + std::to_string(m.Bitrate());
  j += ", \"samplerate\": " + std::to_string(m.Samplerate());
  j += ", \"channelmode\": " + std::to_string(m.Channelmode());
  j += ", \"frames\": " + std::to_string(m.Frames());
  j += ", \"duration\": " + std::to_string(m.Duration());
  j += ", \"vbr\": " + std::string(Bool(m.Vbr()));
  j += ", \"first_header\": " + std::to_string(m.FirstHeaderPosition());
  if (options.stats) j += ", \"scan_bytes_read\": " + std::to_string(r.scanBytesRead);

  const TID3v1Tag& v1 = r.id3v1;
  j += ", \"id3v1\": {\"exists\": " + std::string(Bool(v1.Exists())) +
       ", \"version\": " + std::to_string(v1.Version()) +
       ", \"track\": " + std::to_string(v1.TrackNumber()) +
       ", \"genre\": " + std::to_string(v1.GenreNumber()) + "}";

  const TID3v2Tag& v2 = r.id3v2;
  j += ", \"id3v2\": {\"exists\": " + std::string(Bool(v2.Exists())) +
       ", \"result\": " + std::to_string(r.id3v2Result) +
       ", \"version\": " + JsonString(Id3v2Version(v2)) +
       ", \"unsynch\": " + Bool(v2.FlgUnsynch()) +
       ", \"extended\": " + Bool(v2.FlgExtended()) +
       ", \"experimental\": " + Bool(v2.FlgExperimental()) +
       ", \"footer\": " + Bool(v2.FlgFooterPresent()) +
       ", \"size\": " + std::to_string(v2.Size()) +
       ", \"use_padding\": " + Bool(v2.UsePadding()) + ", \"frames\": [";
  // Closes the frames array and the id3v2 object; the outer object stays open for the appended
  // tag.
  j += FramesJson(v2) + "]}";

  const TID3v2AppendedTag& a = r.appended;
  j += ", \"id3v2_appended\": {\"exists\": " + std::string(Bool(a.Exists()));
  if (a.Exists())
    j += ", \"offset\": " + std::to_string(a.Offset()) + ", \"size\": " + std::to_string(a.Bytes().size()) +
         ", \"version\": " + JsonString(Id3v2Version(r.appendedFrames)) + ", \"footer\": " + Bool(a.HasFooter()) +
         ", \"frames\": [" + FramesJson(r.appendedFrames) + "]";
  // The first brace closes id3v2_appended, which is opened with or without a tag, and the second
  // the whole object. RunInfo adds the newline.
  return j + "}}";
}

// ---- Plain text ---------------------------------------------------------------

const char* ChannelModeName(int mode) {
  // Mode 3 and any value outside 0 to 3 both come out as single channel.
  switch (mode) {
    case 0: return "stereo";
    case 1: return "joint stereo";
    case 2: return "dual channel";
    default: return "single channel";
  }
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

std::string PlainText(const TFileReport& r, const TInfoOptions& options) {
  std::string t = r.path + "\n";
  if (!r.error.empty()) return t + "  error: " + r.error + "\n";

  const TMpegInfo& m = r.mpeg;
  t += "  valid: " + std::string(YesNo(m.Valid())) + "\n";
  if (!r.scanError.empty()) t += "  scan error: " + r.scanError + "\n";
  // Size and tags are printed outside this block, since a file without valid audio can still carry
  // tags.
  if (m.Valid()) {
    static const char* const kVersions[] = {"?", "MPEG-1", "MPEG-2", "MPEG-2.5"};
    static const char* const kLayers[] = {"?", "I", "II", "III"};
    // A value outside 1 to 3 becomes index 0, which keeps the array access in range and shows "?".
    // Version 2 with layer 3 gives "MPEG-2 Layer III".
    const int v = m.Version() >= 1 && m.Version() <= 3 ? m.Version() : 0;
    const int l = m.Layer() >= 1 && m.Layer() <= 3 ? m.Layer() : 0;
    t += "  format: " + std::string(kVersions[v]) + " Layer " + kLayers[l] + "\n";
    t += "  bitrate: " + std::to_string(m.Bitrate()) + " kbit/s" + (m.Vbr() ? " (VBR)" : "") + "\n";
    t += "  samplerate: " + std::to_string(m.Samplerate()) + " Hz\n";
    t += "  channelmode: " + std::to_string(m.Channelmode()) + " (" + ChannelModeName(m.Channelmode()) + ")\n";
    t += "  frames: " + std::to_string(m.Frames()) + "\n";
    t += "  duration: " + std::to_string(m.Duration()) + " s\n";
    t += "  first header: " + std::to_string(m.FirstHeaderPosition()) + "\n";
  }
  t += "  filesize: " + std::to_string(m.Filesize()) + "\n";
  if (options.stats) t += "  scan bytes read: " + std::to_string(r.scanBytesRead) + "\n";

  const TID3v1Tag& v1 = r.id3v1;
  // Version 1 is shown as 1.1 and any other value as 1.0; the JSON form gives the number itself.
  if (v1.Exists())
    t += "  id3v1: version " + std::string(v1.Version() == 1 ? "1.1" : "1.0") + ", track " +
         std::to_string(v1.TrackNumber()) + ", genre " + std::to_string(v1.GenreNumber()) + "\n";
  else
    t += "  id3v1: none\n";

  const TID3v2Tag& v2 = r.id3v2;
  if (v2.Exists()) {
    t += "  id3v2: version 2." + Id3v2Version(v2) + ", size " + std::to_string(v2.Size()) + ", padding " +
         YesNo(v2.UsePadding()) + ", unsynch " + YesNo(v2.FlgUnsynch()) + ", extended " +
         YesNo(v2.FlgExtended()) + ", experimental " + YesNo(v2.FlgExperimental()) + ", footer " +
         YesNo(v2.FlgFooterPresent()) + ", result " + std::to_string(r.id3v2Result) + "\n";
    for (const auto& f : v2.Frames)
      t += "    " + f->IDString() + " " + std::to_string(f->Data().size()) + "\n";
  } else {
    t += "  id3v2: none (result " + std::to_string(r.id3v2Result) + ")\n";
  }
  const TID3v2AppendedTag& a = r.appended;
  if (a.Exists()) {
    t += "  id3v2 appended: version 2." + Id3v2Version(r.appendedFrames) + ", offset " + std::to_string(a.Offset()) +
         ", size " + std::to_string(a.Bytes().size()) + ", footer " + YesNo(a.HasFooter()) + "\n";
    for (const auto& f : r.appendedFrames.Frames)
      t += "    " + f->IDString() + " " + std::to_string(f->Data().size()) + "\n";
  } else {
    t += "  id3v2 appended: none\n";
  }
  return t;
}

// ---- Command --------------------------------------------------------------------

int RunInfo(const std::vector<std::string>& args) {
  TInfoOptions options;
  std::vector<std::string> files;
  // Options are recognised until "--", also after file names. From then on each argument is a
  // file, even "--json" or a second "--".
  bool optionsEnded = false;
  for (const auto& a : args) {
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a == "--json") {
      options.json = true;
    } else if (!optionsEnded && a == "--stats") {
      options.stats = true;
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
      // A lone "-" is too short for this branch and is taken as a file name. An unknown option
      // ends the command before any file is opened.
      return UsageError("info: unknown option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) return UsageError("info: no FILE given");

  int status = kExitOk;
  for (const auto& path : files) {
    TFileReport report;
    report.path = path;
    Inspect(report);
    // A later good file does not clear the failure, and the results of the tag readers have no say
    // in it.
    if (!report.error.empty() || !report.mpeg.Valid()) status = kExitFailed;
    const std::string text = options.json ? JsonLine(report, options) + "\n" : PlainText(report, options);
    // Written by length, so a NUL byte inside the text does not cut it short.
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  // Buffered output may fail only when it is flushed, for example on a full disk, so this can give
  // status 1 although each file was fine.
  if (std::fflush(stdout) != 0) return kExitFailed;
  return status;
}

// Its constructor runs during static initialisation and hands over the pointer to RunInfo, which
// has no linkage outside this unnamed namespace.
const TCommandRegistration kRegistration({"info", "what the frame scan and the tag readers see in files",
                                          kHelp, RunInfo});

}  // namespace
}  // namespace brim::cli
