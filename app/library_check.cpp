/*
 * The names come from the version macros of the FFmpeg headers at compile time, so a major version
 * of 59 yields "libavcodec.so.59", and each name can then be tried with a real load.
 */
#include "app/library_check.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/version.h>
#include <libavfilter/version.h>
#include <libavformat/version.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
}

namespace brim {

namespace {
std::string SoName(const char* base, int major) {
  return std::string(base) + ".so." + std::to_string(major);
}
}  // namespace

std::vector<std::string> RequiredLibraries() {
  return {
      SoName("libavcodec", LIBAVCODEC_VERSION_MAJOR),
      SoName("libavfilter", LIBAVFILTER_VERSION_MAJOR),
      SoName("libavformat", LIBAVFORMAT_VERSION_MAJOR),
      SoName("libavutil", LIBAVUTIL_VERSION_MAJOR),
      SoName("libswresample", LIBSWRESAMPLE_VERSION_MAJOR),
  };
}

bool LibraryLoadable(const std::string& name) {
  // Only a name without a slash makes the loader search as it does at start.
  if (name.empty() || name.find('/') != std::string::npos) return false;
  // This also fails when a library that the named one depends on cannot be loaded. RTLD_LOCAL
  // keeps its symbols out of later lookups, and dlclose gives back only the reference taken here.
  void* handle = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!handle) return false;
  ::dlclose(handle);
  return true;
}

std::string MissingLibraryText(const std::string& name) {
  return "Brimtavel can't start because \"" + name +
         "\" is missing from your computer. Try reinstalling the program to fix this problem.";
}

}  // namespace brim
