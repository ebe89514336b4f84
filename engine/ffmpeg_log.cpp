#include "engine/ffmpeg_log.h"

#include <atomic>

extern "C" {
#include <libavutil/log.h>
}

namespace brim {

namespace {
std::atomic<bool> verbose{false};
}  // namespace

void SetFFmpegVerbose(bool on) {
  verbose = on;
  av_log_set_level(on ? AV_LOG_INFO : AV_LOG_WARNING);
}

bool FFmpegVerbose() { return verbose; }

}  // namespace brim
