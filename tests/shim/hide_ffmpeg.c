/* An FFmpeg without some of its components, for the tests' child processes
 * (LD_PRELOAD): an FFmpeg built without LAME, or without a filter.
 *
 * BRIM_HIDE_FFMPEG lists names separated by commas; an encoder or a filter of
 * such a name is not found, as if that FFmpeg had been built without it.
 * Everything else is FFmpeg's own answer; the program under test is the one
 * that ships. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

static int hidden(const char* name) {
  const char* list = getenv("BRIM_HIDE_FFMPEG");
  if (!list || !name) return 0;
  const size_t len = strlen(name);
  for (const char* p = list; *p;) {
    const char* end = strchr(p, ',');
    const size_t n = end ? (size_t)(end - p) : strlen(p);
    if (n == len && strncmp(p, name, n) == 0) return 1;
    if (!end) break;
    p = end + 1;
  }
  return 0;
}

const void* avcodec_find_encoder_by_name(const char* name) {
  static const void* (*real)(const char*);
  if (!real) real = (const void* (*)(const char*))dlsym(RTLD_NEXT, "avcodec_find_encoder_by_name");
  return hidden(name) ? NULL : real(name);
}

const void* avfilter_get_by_name(const char* name) {
  static const void* (*real)(const char*);
  if (!real) real = (const void* (*)(const char*))dlsym(RTLD_NEXT, "avfilter_get_by_name");
  return hidden(name) ? NULL : real(name);
}
