// What a run owes its host (the row's progress and the cancellation test),
// and the removal of an unfinished new file.
#include <unistd.h>

#include <exception>

#include "engine/transcoder.h"
#include "mp3meta/id3v1_tag.h"
#include "mp3meta/id3v2_tag.h"
#include "mp3meta/mp3_error.h"
#include "mp3meta/mpeg_info.h"
#include "mp3meta/streams.h"
#include "platform/file_ops.h"

namespace brim {

int32_t TTranscoder::GetFrameCount(const std::string& path) {
  // Any failure (no file, no frame, a scan that cannot compute a rate) means
  // the count cannot be told: the row then shows no progress until the end.
  try {
    TFileStream stream(path, TFileStream::Mode::Read);
    TMpegInfo info;
    if (info.LoadFromStream(stream) != MP3ERR_None) return 0;
    return info.Frames();
  } catch (const std::exception&) {
    return 0;
  }
}

void TTranscoder::SetSyncProgress(int32_t percent) {
  if (Host) Host->PublishProgress(index, percent);
}

bool TTranscoder::TaskCancelled() { return Host && Host->IsCancelled(); }

void RemoveUnfinishedFile(const std::string& path) {
  // Only a regular file (through links) counts; whatever its size, it goes.
  // The link itself is what is removed, never the file it points to.
  if (IsRegularFile(path)) ::unlink(path.c_str());
}

}  // namespace brim
