#include "batch/earlier_result.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "batch/copy_tags.h"
#include "batch/unchanged_copy.h"
#include "media/bitrate_table.h"
#include "media/name_rules.h"
#include "media/output_naming.h"
#include "media/path_text.h"
#include "mp3meta/mpeg_info.h"
#include "mp3meta/streams.h"
#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {

namespace {

// Prove rejects only what exceeds this, so a difference of exactly one second still passes.
constexpr double kPlayTimeTolerance = 1.0;  // seconds

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "ddMMMyy_hhmmss" with an English month.
bool IsStamp(std::string_view text) {
  // The length test comes first because the fixed positions below rely on it: in "05Mar16_143005"
  // the day is at 0, the month at 2, the year at 5, the underscore at 7 and the time at 8.
  if (text.size() != 14 || text[7] != '_') return false;
  if (!AllDigits(text.substr(0, 2)) || !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 6))) return false;
  const std::string_view month = text.substr(2, 3);
  return std::any_of(std::begin(kStampMonths), std::end(kStampMonths),
                     [&](const char* m) { return month == m; });
}

struct TDirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// Widening to 64 bits before the multiplication keeps the product from overflowing where time_t is
// narrower.
int64_t MtimeNs(const struct stat& st) { return int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec; }

// Whether the frame at offset holds the Xing/Info header FFmpeg's muxer
// writes for a stream that names no encoder, as ours never does: its encoder
// field reads "Lavf" and nothing more. Files made by the LAME tool, by the
// ffmpeg tool (which names its encoder there) or by other programs differ.
bool HasOurHeaderFrame(TStream& file, int64_t offset) {
  // 256 bytes cover the farthest case: 36 + 8 + 4 + 4 + 100 + 4 puts the encoder field at 156, and
  // its 9 bytes end at 165. A shorter read shrinks the buffer, and the size checks below then
  // refuse it.
  std::vector<uint8_t> frame(256);
  file.Seek(offset);
  const int64_t got = file.Read(frame.data(), static_cast<int64_t>(frame.size()));
  frame.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
  const TMpegFrameHeader header = TMpegInfo::GetValidatedHeader(frame, 0);
  if (!header.valid) return false;
  const bool mono = header.channelmode == 3;
  // The tag follows the 4-byte frame header and the side information, whose size depends on
  // version and channels: 4 + 32 = 36 for MPEG-1 stereo, 4 + 17 = 21 for MPEG-1 mono or MPEG-2
  // stereo, 4 + 9 = 13 for MPEG-2 mono.
  size_t at = header.version == 1 ? (mono ? 21 : 36) : (mono ? 13 : 21);
  if (frame.size() < at + 8) return false;
  if (std::memcmp(frame.data() + at, "Xing", 4) != 0 && std::memcmp(frame.data() + at, "Info", 4) != 0) return false;
  // The flags are a big-endian 32-bit number after the 4-letter tag, so the low byte is at + 7.
  // Each set bit means an optional field is present and moves the encoder field further back.
  const uint8_t flags = frame[at + 7];
  at += 8;
  if (flags & 0x01) at += 4;    // frames
  if (flags & 0x02) at += 4;    // bytes
  if (flags & 0x04) at += 100;  // table of contents
  if (flags & 0x08) at += 4;    // quality
  static constexpr uint8_t kEncoder[9] = {'L', 'a', 'v', 'f', 0, 0, 0, 0, 0};
  return frame.size() >= at + sizeof kEncoder && std::memcmp(frame.data() + at, kEncoder, sizeof kEncoder) == 0;
}

// The rate of the audio frame that follows the Xing/Info frame at offset.
int FirstAudioFrameKbps(TStream& file, int64_t offset) {
  // Returns 0 when either frame cannot be read or validated, which Prove takes as a reason to
  // reject the file. The header frame is stepped over by its own length because its bit rate need
  // not be that of the audio.
  uint8_t bytes[4];
  file.Seek(offset);
  if (file.Read(bytes, 4) != 4) return 0;
  const TMpegFrameHeader header = TMpegInfo::GetValidatedHeader(bytes, 0);
  if (!header.valid) return 0;
  file.Seek(offset + header.framelength);
  if (file.Read(bytes, 4) != 4) return 0;
  const TMpegFrameHeader next = TMpegInfo::GetValidatedHeader(bytes, 0);
  return next.valid ? next.bitrate : 0;
}

}  // namespace

bool IsTimeStampedFormOf(std::string_view name, std::string_view stem, std::string_view ext, bool lite) {
  const std::string ending = (lite ? ".lite" : "") + std::string(ext);
  if (name.size() < stem.size() + 1 + ending.size() || !name.starts_with(stem) || !name.ends_with(ending)) return false;
  std::string_view rest = name.substr(stem.size(), name.size() - stem.size() - ending.size());
  if (rest.empty() || rest[0] != '_') return false;
  rest.remove_prefix(1);
  if (IsStamp(rest)) return true;
  // A numbered variant: "_2", "_3", ... (no leading zero).
  if (rest.size() < 16 || !IsStamp(rest.substr(0, 14)) || rest[14] != '_') return false;
  const std::string_view number = rest.substr(15);
  return AllDigits(number) && number[0] != '0' && !(number.size() == 1 && number[0] == '1');
}

bool MadeAtChoice(const TEarlierResult& result, int index, int32_t samplerate) {
  if (result.unchanged_copy) return true;
  if (IsVbrChoice(index)) return result.vbr;
  return !result.vbr && result.kbps * 1000 == EncoderRateFor(index, samplerate, /*mono=*/false);  // a constant rate does not depend on the channels
}

std::string EarlierRateText(const TEarlierResult& result) {
  return result.vbr ? "a VBR quality" : std::to_string(result.kbps) + " kbps";
}

const std::vector<std::string>& TEarlierResultSearch::NamesIn(const std::string& folder) {
  const auto found = folders_.find(folder);
  if (found != folders_.end()) return found->second;
  // The entry is made before the folder is opened, so a folder that cannot be listed stays cached
  // as empty. Files that appear after the first listing are not seen. The reference stays valid
  // because map insertions do not move existing elements.
  std::vector<std::string>& names = folders_[folder];
  if (std::unique_ptr<DIR, TDirCloser> dir{::opendir(folder.empty() ? "." : folder.c_str())}) {
    while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
    std::sort(names.begin(), names.end());
  }
  return names;
}

std::optional<TEarlierResult> TEarlierResultSearch::Find(
    const TEarlierResultQuery& row, const std::function<bool(const TEarlierResult&)>& preferred) {
  const std::string folder(FolderPart(row.planned));
  const std::string planned_name(FileNamePart(row.planned));
  const std::string stem = row.stem.empty() ? std::string(StemOf(row.source)) : row.stem;
  const std::string_view ext = ExtensionOf(row.planned);
  // The time-stamped forms follow the planned name: with ".lite" or without.
  const bool lite = std::string_view(planned_name).substr(0, planned_name.size() - ext.size()).ends_with(".lite");

  // Only names the folder lists exactly as this row would have written them.
  const std::vector<std::string>& names = NamesIn(folder);
  std::vector<std::string> candidates;
  if (std::binary_search(names.begin(), names.end(), planned_name)) candidates.push_back(planned_name);
  const std::string prefix = stem + "_";
  for (auto it = std::lower_bound(names.begin(), names.end(), prefix); it != names.end() && it->starts_with(prefix);
       ++it)
    if (*it != planned_name && IsTimeStampedFormOf(*it, stem, ext, lite)) candidates.push_back(*it);
  if (candidates.empty()) return std::nullopt;

  // The source's tags are read once, and only for a file that is no copy.
  TCarriedTags tags;
  std::optional<bool> tags_read;
  struct stat source {};
  if (::stat(row.source.c_str(), &source) != 0) return std::nullopt;
  std::optional<TEarlierResult> first;
  for (const std::string& name : candidates) {
    const std::string path = folder + name;
    if (taken_paths_.count(path)) continue;
    std::optional<TEarlierResult> proven = ProveCopy(row, path);
    if (!proven) {
      if (!tags_read) tags_read = tags.ReadFrom(row.source).Ok();
      if (*tags_read) proven = Prove(row, path, tags);
    }
    if (!proven) continue;
    // The source itself is never its own earlier result.
    if (proven->device == source.st_dev && proven->inode == source.st_ino) continue;
    if (preferred && preferred(*proven)) return proven;
    if (!first) first = std::move(proven);
  }
  return first;
}

std::optional<TEarlierResult> TEarlierResultSearch::Prove(const TEarlierResultQuery& row, const std::string& path,
                                                          TCarriedTags& tags) {
  struct stat st {};
  // lstat does not follow a symbolic link, so a link fails the regular-file test even when it
  // leads to a matching file.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Find has already checked the path; this catches a taken file listed under a second name, such
  // as a hard link.
  if (taken_files_.count({st.st_dev, st.st_ino})) return std::nullopt;
  try {
    TFileStream file(path, TFileStream::Mode::Read);
    int64_t audio_start = 0;
    if (!tags.CarriedBy(file, audio_start)) return std::nullopt;

    file.Seek(audio_start);
    TMpegInfo info;
    if (info.LoadFromStream(file) != MP3ERR_None || !info.Valid()) return std::nullopt;
    // Our new files begin their audio with the muxer's Xing/Info frame, right
    // after the tag.
    if (info.FirstHeaderPosition() != audio_start || !info.FramesFromHeader()) return std::nullopt;
    if (!HasOurHeaderFrame(file, audio_start)) return std::nullopt;
    if (info.Samplerate() != row.samplerate || (info.Channelmode() == 3) != row.mono) return std::nullopt;
    // For example, 10000 frames of 1152 samples at 44100 Hz give 261.22 seconds, which matches a
    // source of 260.5.
    const double seconds =
        static_cast<double>(info.Frames()) * info.SamplesPerFrame() / static_cast<double>(info.Samplerate());
    if (std::fabs(seconds - row.seconds) > kPlayTimeTolerance) return std::nullopt;

    TEarlierResult result;
    result.path = path;
    result.bytes = static_cast<int64_t>(st.st_size);
    result.vbr = info.Vbr();
    result.kbps = result.vbr ? 0 : FirstAudioFrameKbps(file, audio_start);
    if (!result.vbr && result.kbps == 0) return std::nullopt;
    result.device = st.st_dev;
    result.inode = st.st_ino;
    result.mtime_ns = MtimeNs(st);
    return result;
  } catch (const std::exception&) {
    // A read error or lack of memory counts as no proof, so the search goes on with the next
    // candidate.
    return std::nullopt;
  }
}

std::optional<TEarlierResult> TEarlierResultSearch::ProveCopy(const TEarlierResultQuery& row,
                                                              const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (taken_files_.count({st.st_dev, st.st_ino})) return std::nullopt;
  if (!IsUnchangedCopyOf(path, row.source)) return std::nullopt;
  TEarlierResult result;
  result.path = path;
  result.bytes = static_cast<int64_t>(st.st_size);
  result.unchanged_copy = true;
  result.device = st.st_dev;
  result.inode = st.st_ino;
  result.mtime_ns = MtimeNs(st);
  return result;
}

void TEarlierResultSearch::Take(const TEarlierResult& result) {
  taken_paths_.insert(result.path);
  taken_files_.insert({result.device, result.inode});
}

int ReplaceEarlierResult(const std::string& unfinished, const TEarlierResult& earlier) {
  // A failure here returns before the move, leaving the earlier result in place.
  if (const int err = SyncFile(unfinished)) return err;
  // The name must still hold the proven file: a file put there since, by
  // anyone, is not ours to replace. (Only the moment between this look and
  // the move is left open.)
  struct stat st {};
  if (::lstat(earlier.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != earlier.device ||
      static_cast<int64_t>(st.st_size) != earlier.bytes || MtimeNs(st) != earlier.mtime_ns)
    return ESTALE;
  if (::rename(unfinished.c_str(), earlier.path.c_str()) != 0) return errno;
  // The move has already happened, so the outcome of this call does not change the result.
  SyncFolderOf(earlier.path);
  return 0;
}

}  // namespace brim
