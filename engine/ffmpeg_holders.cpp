/*
 * Turns an FFmpeg status code into message text, copied into a std::string.
 */
#include "engine/ffmpeg_holders.h"

extern "C" {
#include <libavutil/error.h>
}

namespace brim {

std::string AvErrorText(int status) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(status, text, sizeof text);
  return text;
}

}  // namespace brim
