#include "batch/output_claim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brim {

TClaimResult ClaimOutputFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? TClaimResult::Taken : TClaimResult::Error;
  ::close(fd);
  return TClaimResult::Claimed;
}

std::string NumberedVariant(const std::string& path, int n) {
  const std::string suffix = "_" + std::to_string(n);
  const size_t slash = path.rfind('/');
  const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  static const std::string lite = ".lite.mp3";
  if (path.size() - name_start >= lite.size() &&
      path.compare(path.size() - lite.size(), lite.size(), lite) == 0)
    return path.substr(0, path.size() - lite.size()) + suffix + lite;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= name_start) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

TClaimedPath ClaimConversionOutput(const std::string& planned,
                                   const std::function<std::string()>& time_stamped) {
  // A file at the planned path (links followed) is never written over.
  struct stat st {};
  if (::stat(planned.c_str(), &st) != 0) {
    switch (ClaimOutputFile(planned)) {
      case TClaimResult::Claimed: return {planned, true};
      case TClaimResult::Error: return {planned, false};
      case TClaimResult::Taken: break;  // appeared meanwhile, or a dangling link
    }
  }
  const std::string stamped = time_stamped();
  std::string candidate = stamped;
  for (int n = 2; n <= 1000; ++n) {
    switch (ClaimOutputFile(candidate)) {
      case TClaimResult::Claimed: return {candidate, true};
      case TClaimResult::Error: return {candidate, false};
      case TClaimResult::Taken: break;
    }
    candidate = NumberedVariant(stamped, n);
  }
  return {candidate, false};
}

}  // namespace brim
