#include "media/file_scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string_view>

#include "mp3meta/id3v2_frames.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/mpeg_info.h"
#include "mp3meta/streams.h"
#include "mp3meta/byte_layout.h"
#include "mp3meta/id3v2_appended.h"
#include "platform/file_ops.h"

namespace brim {

namespace {

constexpr int64_t kTagHeaderBytes = 10;

// Everything a scan learns from a file that is open; the stream is read
// through blocks (TBlockReadStream), so that the tags at either end and the
// first frames cost a few reads, whatever pictures the tags hold.
TMpegScan ScanStream(TStream& source, const std::function<bool()>& cancelled, bool withTags) {
  TMpegScan scan;
  scan.opened = true;
  try {
    TBlockReadStream stream(source);
    scan.size = stream.Size();
    // A decoder skips an ID3v2 tag at the start by the size its header gives,
    // and so does the search for the first frame: a picture in the tag is
    // never read. A tag that claims the whole file or more (a damaged size
    // field) leaves no audio to decode, whatever frames the scan would find
    // among the tag's bytes: such a file cannot be converted.
    TID3v2Tag leading;
    leading.ReadHeader(stream);
    const int64_t tagEnd = leading.Exists() ? int64_t{leading.Size()} : 0;
    if (leading.Exists() && tagEnd >= scan.size) return scan;
    // The frame headers of the tag are walked first: the last of them, past
    // a picture, brings in the bytes where the audio begins.
    const TCarriedId3v2 v2 = withTags ? CarriedId3v2(stream) : TCarriedId3v2{};

    TMpegInfo info;
    stream.Seek(0);
    TMP3Status found = info.LoadFromStream(stream, cancelled, tagEnd);
    // Nothing after the tag: a tag whose size claims more than it holds may
    // hide the audio, which is then looked for from the start as well.
    if (found != MP3ERR_None && found.Status().Ok() && tagEnd > 0) {
      stream.Seek(0);
      found = info.LoadFromStream(stream, cancelled);
    }
    scan.cancelled = found.Status().IsCancelled();
    if (found != MP3ERR_None || !info.Valid()) return scan;
    scan.valid = true;
    scan.duration = info.Duration();
    // The play time with its fraction: every frame of the stream holds the
    // same number of samples.
    scan.basis.samples = int64_t{info.Frames()} * info.SamplesPerFrame();
    scan.basis.gapless = info.FramesFromHeader();
    scan.basis.samplerate = info.Samplerate();
    scan.basis.mono = info.Channelmode() == 3;
    if (withTags) {
      scan.basis.id3v2Bytes = v2.bytes;
      scan.basis.id3v2Padded = v2.padded;
      TID3v1Tag v1;
      v1.ReadFromStream(stream);
      scan.basis.id3v1 = v1.Exists();
      // Listing many files must stay cheap: only the tag with a footer
      // (the usual form after the audio) is looked for here; a rare one
      // without is still carried, just not estimated.
      if (const auto appended = FindAppendedID3v2(stream, /*searchWithoutFooter=*/false))
        scan.basis.appended_bytes = appended->end - appended->start;
    }
  } catch (const std::exception&) {
    // Cannot read, or no play time (bit rate 0): not usable. The size stays
    // what the open file told.
    const int64_t size = scan.size;
    scan = TMpegScan{};
    scan.opened = true;
    scan.size = size;
  }
  return scan;
}

TMpegScan Scan(const std::string& path, const std::function<bool()>& cancelled, bool withTags) {
  // Only regular files are opened: opening a FIFO named "x.mp3" would block
  // the refresh for good, and a device or folder is no audio file either.
  if (!IsRegularFile(path)) return {};
  // Linux has no share modes that keep other writers out; the file is opened
  // read-only and closed before the next row, as everywhere else.
  std::optional<TFileStream> file;
  try {
    file.emplace(path, TFileStream::Mode::Read);
  } catch (const std::exception&) {
    return {};
  }
  return ScanStream(*file, cancelled, withTags);
}

}  // namespace

TMpegScan ScanMpegFile(const std::string& path, const std::function<bool()>& cancelled) {
  return Scan(path, cancelled, false);
}

TMpegScan InspectMpegFile(const std::string& path, const std::function<bool()>& cancelled) {
  return Scan(path, cancelled, true);
}

TMpegScan InspectMpegStream(TStream& stream, const std::function<bool()>& cancelled) {
  return ScanStream(stream, cancelled, true);
}

TCarriedId3v2 CarriedId3v2(TStream& stream) {
  // The header as a copy reads it; it leaves the stream after any extended
  // header, which is not written again.
  TID3v2Tag tag;
  const TMP3Status header = tag.ReadHeader(stream);
  if (!tag.Exists()) return {};
  const int major = tag.Version().Major;
  const int64_t idBytes = major == 2 ? 3 : 4;
  const int64_t frameHeaderBytes = major == 2 ? 6 : 10;
  // A tag without frames to copy gets a title of one space.
  const int64_t titleOnly = kTagHeaderBytes + frameHeaderBytes + 2;
  // A 2.2 tag with compression, or an extended header that cannot be read:
  // no frames, and the reader keeps its padding on.
  if (header != MP3ERR_None) return {titleOnly, true};
  const int64_t end = std::min<int64_t>(tag.Size(), stream.Size());
  // Unsynchronisation changes sizes on the way in and out; the whole tag is
  // a close enough measure of such a rare one. Whether the frames fill it
  // shows only once it is synchronised again, so this tag is read whole.
  if (tag.FlgUnsynch() && major <= 3) {
    TID3v2Tag whole;
    whole.ReadFromStream(stream);
    return {std::max<int64_t>(end, titleOnly), whole.UsePadding()};
  }

  int64_t pos = stream.Position();
  int64_t total = kTagHeaderBytes;
  bool padded = false;
  std::array<uint8_t, 10> h{};
  // As the reader does: frames follow each other until something that does
  // not start like a frame ID (padding, or a footer), or a frame whose header
  // or body runs past the tag's end (dropped with all after it).
  while (pos < end) {
    const int64_t want = std::min(frameHeaderBytes, end - pos);
    stream.Seek(pos);
    if (want < idBytes || stream.Read(h.data(), want) != want ||
        !ValidFrame(std::string_view(reinterpret_cast<const char*>(h.data()), static_cast<size_t>(idBytes)))) {
      padded = true;
      break;
    }
    if (want < frameHeaderBytes) break;
    const int64_t size = major == 2 ? ReadBigEndian<3>(h.data() + 3)
                         : major == 3 ? ReadBigEndian<4>(h.data() + 4)
                                      : SyncsafeSum(h.data() + 4);
    if (size > end - pos - frameHeaderBytes) break;
    pos += frameHeaderBytes + size;
    total += frameHeaderBytes + size;
  }
  return {total == kTagHeaderBytes ? titleOnly : total, padded};
}

int64_t GetFileSizeSymLink(const std::string& AFileName) {
  // Opening follows a symbolic link, so the size is that of the file it leads to.
  // O_NONBLOCK: a FIFO must not block the refresh; it is refused below.
  const int fd = ::open(AFileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  const int rc = ::fstat(fd, &st);
  ::close(fd);
  if (rc != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

}  // namespace brim
