/*
 * Gives each conversion a name no other holds by walking a series: planned, time-stamped, then
 * numbered. ClaimConversionOutput starts the walk, and ClaimNextName resumes it from the step kept
 * in the TClaimedPath, so a caller that lost its name passes the same object back. Claims stay in
 * the shared set until Clear.
 */
#include "batch/output_claim.h"

#include "platform/file_ops.h"
#include "platform/path_split.h"

namespace brim {

namespace {
constexpr int kLastVariant = 1000;

// The name of a step after the planned one.
std::string SeriesName(const TClaimedPath& target) {
  return target.step == 1 ? target.stamped : NumberedVariant(target.stamped, target.step);
}
}  // namespace

std::string NumberedVariant(const std::string& path, int n) {
  const std::string suffix = "_" + std::to_string(n);
  const size_t name_start = FolderPart(path).size();
  static const std::string lite = ".lite.mp3";
  if (path.size() - name_start >= lite.size() &&
      path.compare(path.size() - lite.size(), lite.size(), lite) == 0)
    return path.substr(0, path.size() - lite.size()) + suffix + lite;
  const size_t dot = path.rfind('.');
  // A dot in the folder part or at the start of the name begins no extension: "/a.b/c" with 2
  // becomes "/a.b/c_2".
  if (dot == std::string::npos || dot <= name_start) return path + suffix;
  return path.substr(0, dot) + suffix + path.substr(dot);
}

void TOutputClaims::Clear() {
  std::lock_guard lock(mutex_);
  claimed_.clear();
}

bool TOutputClaims::TryClaim(const std::string& path, const TNameTaken& taken) {
  std::lock_guard lock(mutex_);
  // Check and insertion share one lock, so two threads cannot both claim a path. taken runs under
  // that lock and must not call back into this object.
  if (claimed_.count(path) || (taken ? taken(path) : PathTaken(path))) return false;
  claimed_.insert(path);
  return true;
}

void TOutputClaims::Hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  claimed_.insert(path);
}

TClaimedPath ClaimConversionOutput(const std::string& planned,
                                   const std::function<std::string()>& time_stamped,
                                   TOutputClaims& claims, const TNameTaken& taken) {
  TClaimedPath target;
  target.stamped = time_stamped();
  target.path = planned;
  target.claimed = claims.TryClaim(planned, taken);
  if (!target.claimed) target.claimed = ClaimNextName(target, claims, taken);
  return target;
}

bool ClaimNextName(TClaimedPath& target, TOutputClaims& claims, const TNameTaken& taken) {
  while (target.step < kLastVariant) {
    ++target.step;
    target.path = SeriesName(target);
    if (claims.TryClaim(target.path, taken)) return true;
  }
  target.claimed = false;
  return false;
}

}  // namespace brim
