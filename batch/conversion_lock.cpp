#include "batch/conversion_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/new_file.h"
#include "platform/file_ops.h"
#include "platform/held_folder.h"

namespace brim {

namespace {

constexpr int kKeyDigits = 16;
// The temporary file an ID3v2 tag was rebuilt through, which earlier versions
// made beside an unfinished file.
constexpr std::string_view kTagTempInfix = ".tagnew-";
constexpr std::size_t kTagTempLetters = 6;

// The byte a key locks: never 0, so that a lock over the whole file (a run
// about to remove it) is told apart from any key's.
off_t OffsetOf(uint64_t key) { return static_cast<off_t>((key & ((uint64_t{1} << 61) - 1)) + 1); }

struct flock ByteLock(short type, uint64_t key) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = OffsetOf(key);
  lock.l_len = 1;
  return lock;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The name still leads to the file open as fd: a run that saw no key held
// may have removed the name since it was opened.
bool NameLeadsTo(const THeldFolder& folder, int fd) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 &&
         ::fstatat(folder.Fd(), kConversionLockName, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(open, named);
}

// The key in the name of an unfinished file, or of the temporary file its
// tags are written through.
bool KeyOfUnfinished(std::string_view name, uint64_t& key) {
  const std::string_view suffix = kUnfinishedSuffix;
  const std::size_t at = name.rfind(suffix);
  if (at == std::string_view::npos || name.front() != '.') return false;
  const std::string_view rest = name.substr(at + suffix.size());
  if (!rest.empty()) {
    if (!rest.starts_with(kTagTempInfix) || rest.size() != kTagTempInfix.size() + kTagTempLetters) return false;
    for (const char c : rest.substr(kTagTempInfix.size()))
      if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  if (at < kKeyDigits + 2 || name[at - kKeyDigits - 1] != '.') return false;
  key = 0;
  for (const char c : name.substr(at - kKeyDigits, kKeyDigits)) {
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
    key = key * 16 + static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
  }
  return true;
}

}  // namespace

uint64_t ConversionKey(dev_t device, ino_t inode, const std::string& planned_name) {
  // FNV-1a over the source's identity and the name.
  uint64_t hash = 14695981039346656037ull;
  const auto mix = [&](const void* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 1099511628211ull;
    }
  };
  const uint64_t dev = device, ino = inode;
  mix(&dev, sizeof dev);
  mix(&ino, sizeof ino);
  mix(planned_name.data(), planned_name.size());
  return hash;
}

std::string UnfinishedNameForKey(const std::string& planned_name, uint64_t key) {
  char digits[kKeyDigits + 2];
  std::snprintf(digits, sizeof digits, ".%016llx", static_cast<unsigned long long>(key));
  return HiddenSiblingName(planned_name, std::string(digits) + kUnfinishedSuffix);
}

TConversionLock::~TConversionLock() { Release(); }

TConversionLock::TConversionLock(TConversionLock&& other) noexcept
    : folder_(std::exchange(other.folder_, nullptr)), fd_(std::exchange(other.fd_, -1)) {}

TResult<TConversionLock::TTake> TConversionLock::Take(const THeldFolder& folder, uint64_t key) {
  return TakeAs(F_WRLCK, folder, key);
}

TResult<TConversionLock::TTake> TConversionLock::TakeAs(short type, const THeldFolder& folder, uint64_t key) {
  Release();
  const auto cannot_create = [&folder](int err) {
    return TStatus::Failed(ErrnoText("cannot create a file in", folder.Shown(), err), err);
  };
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = ::openat(folder.Fd(), kConversionLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return cannot_create(errno);
    }
    struct flock lock = ByteLock(type, key);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
      const int lock_err = errno;
      if (lock_err == EAGAIN || lock_err == EACCES) {
        struct flock holder = ByteLock(type, key);
        const bool asked = ::fcntl(fd, F_OFD_GETLK, &holder) == 0;
        ::close(fd);
        // Let go meanwhile, held whole by a run that is removing the file, or
        // held by a run removing what a stopped run left of this very
        // conversion (each for a moment): try again.
        if (asked && (holder.l_type == F_UNLCK || holder.l_len == 0 || holder.l_type == F_RDLCK)) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;
        }
        return TTake::OtherRun;
      }
      ::close(fd);
      if (lock_err == EINTR) continue;
      if (lock_err == ENOLCK || lock_err == EINVAL || lock_err == EOPNOTSUPP || lock_err == ENOSYS) {
        // No locks on this file system: nothing tells runs apart there. The
        // file is not needed then.
        ::unlinkat(folder.Fd(), kConversionLockName, 0);
        folder_ = &folder;
        return TTake::Taken;
      }
      return cannot_create(lock_err);
    }
    if (NameLeadsTo(folder, fd)) {
      folder_ = &folder;
      fd_ = fd;
      return TTake::Taken;
    }
    ::close(fd);
  }
  return cannot_create(EAGAIN);
}

void TConversionLock::Release() {
  if (fd_ >= 0) {
    ::close(fd_);  // lets go of the key
    fd_ = -1;
    // The last holder to leave removes the file: the whole of it can be
    // locked only when no key is held. Looked at after letting go of the
    // key, so that two holders leaving at once do not each find the other's
    // key still held. The name is checked again, as another holder may have
    // removed and made it anew meanwhile.
    const int fd = ::openat(folder_->Fd(), kConversionLockName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      struct flock whole {};
      whole.l_type = F_WRLCK;
      whole.l_whence = SEEK_SET;
      if (::fcntl(fd, F_OFD_SETLK, &whole) == 0 && NameLeadsTo(*folder_, fd))
        ::unlinkat(folder_->Fd(), kConversionLockName, 0);
      ::close(fd);
    }
  }
  folder_ = nullptr;
}

TResult<TConversionClaim> ClaimConversion(const THeldFolder& folder, const std::string& source_path,
                                          const std::string& planned_name) {
  TConversionClaim claim;
  struct stat source {};
  ::stat(source_path.c_str(), &source);
  const uint64_t key = ConversionKey(source.st_dev, source.st_ino, planned_name);
  const TResult<TConversionLock::TTake> taken = claim.lock.Take(folder, key);
  if (!taken.Ok()) return taken.Status();
  claim.taken = taken.Value();
  if (claim.taken != TConversionLock::TTake::Taken) return claim;
  claim.unfinished = UnfinishedNameForKey(planned_name, key);
  claim.removed_leftover = folder.Taken(claim.unfinished) && folder.Remove(claim.unfinished) == 0;
  return claim;
}

int RemoveLeftoverUnfinishedFiles(const THeldFolder& folder) {
  if (!folder.IsOpen()) return 0;
  const int listing = ::openat(folder.Fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return 0;
  DIR* dir = ::fdopendir(listing);
  if (!dir) {
    ::close(listing);
    return 0;
  }
  std::vector<std::pair<std::string, uint64_t>> found;
  while (const dirent* entry = ::readdir(dir)) {
    uint64_t key = 0;
    if (KeyOfUnfinished(entry->d_name, key)) found.emplace_back(entry->d_name, key);
  }
  ::closedir(dir);

  int removed = 0;
  for (const auto& [name, key] : found) {
    // Held while it is removed, so that a run starting this very conversion
    // does not lose the file it has just made under the same name.
    // A read lock: a run that wants this conversion waits for the removal
    // rather than taking the sweep for a run converting it.
    TConversionLock lock;
    if (lock.TakeAs(F_RDLCK, folder, key) != TConversionLock::TTake::Taken) continue;
    struct stat st {};
    if (::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        folder.Remove(name) == 0)
      ++removed;
  }
  return removed;
}

}  // namespace brim
