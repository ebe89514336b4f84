// The frame scan on arbitrary bytes: it must end, stay inside the stream, and
// report either a consistent result, no frame, or its zero-bit-rate error.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mp3meta/mpeg_info.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

void ScanFrom(const std::vector<uint8_t>& bytes, int64_t start) {
  brim::TMemoryStream stream(bytes);
  stream.Seek(start);
  brim::TMpegInfo info;
  const brim::TMP3Status result = info.LoadFromStream(stream);
  // Without a cancel check the only failure is a frame without a play time.
  if (!result.Status().Ok()) {
    Check(result.Status().Code() == brim::TStatusCode::Failed && result == brim::MPEGERR_NoFrame);
    Check(!info.Valid() && info.FirstHeaderPosition() == -1);
    return;
  }
  const int64_t size = static_cast<int64_t>(bytes.size());
  Check(info.Filesize() == size);
  if (result == brim::MP3ERR_None) {
    Check(info.Valid());
    Check(info.FirstHeaderPosition() >= start && info.FirstHeaderPosition() + 4 <= size);
    Check(info.Bitrate() > 0 && info.Frames() > 0 && info.Duration() >= 0);
    Check(info.Version() >= 1 && info.Version() <= 3 && info.Layer() >= 1 && info.Layer() <= 3);
    // The accepted header decodes as valid where the scan says it is.
    const auto header = brim::TMpegInfo::GetValidatedHeader(bytes, static_cast<size_t>(info.FirstHeaderPosition()));
    Check(header.valid);
  } else {
    Check(result == brim::MPEGERR_NoFrame && !info.Valid() && info.FirstHeaderPosition() == -1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  ScanFrom(bytes, 0);
  // A scan that starts inside the stream, as after a skipped tag.
  if (size > 1) ScanFrom(bytes, data[0] % static_cast<int64_t>(size));

  // The helpers on every offset near the start, including ones past the end.
  for (size_t i = 0; i < 8 && i <= size + 1; ++i) {
    const auto h = brim::TMpegInfo::GetValidatedHeader(bytes, i);
    if (!h.valid) continue;
    Check(h.framelength >= 1 && h.framelength != 0xFFFF);
    brim::TMpegInfo::GetXingHeader(h, bytes, i);
    brim::TMpegInfo::GetVBRIHeader(h, bytes, i);
  }
  return 0;
}
