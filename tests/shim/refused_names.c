/* A folder that refuses names as a USB stick's exFAT does, for the tests'
 * child processes (LD_PRELOAD), where no exFAT file system can be mounted.
 *
 * BRIM_REFUSED_NAMES_DIR names a folder; opening, creating, making or
 * renaming to a path below it whose names there hold \ : * ? " < > | or a
 * control character fails with ENOENT, as exfat-fuse answers. Names ending
 * in a dot or a space are taken, as exfat-fuse takes them; letter case is not
 * folded. With BRIM_REFUSED_NAMES_PATHCONF set, pathconf answers that for
 * _PC_NAME_MAX there, as FAT and exFAT drivers that count each of their 255
 * UTF-16 units as six bytes say more than the folder takes. Paths elsewhere
 * are not touched; the program under test is the one that ships. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

/* The path as seen from the root: path itself, or below the folder dirfd
 * (or the current folder) stands for. */
static int full_path(int dirfd, const char* path, char* out, size_t size) {
  if (!path) return 0;
  if (path[0] == '/') return snprintf(out, size, "%s", path) < (int)size;
  char base[4096];
  if (dirfd == AT_FDCWD) {
    if (!getcwd(base, sizeof base)) return 0;
  } else {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    const ssize_t n = readlink(link, base, sizeof base - 1);
    if (n <= 0) return 0;
    base[n] = '\0';
  }
  return snprintf(out, size, "%s/%s", base, path) < (int)size;
}

/* Where the names of full below BRIM_REFUSED_NAMES_DIR begin (at its "/"),
 * or NULL when full is elsewhere; the folder itself counts when self. */
static const char* below_dir(const char* full, int self) {
  const char* dir = getenv("BRIM_REFUSED_NAMES_DIR");
  if (!dir || !*dir) return NULL;
  size_t len = strlen(dir);
  while (len > 1 && dir[len - 1] == '/') --len;
  if (strncmp(full, dir, len) != 0) return NULL;
  return full[len] == '/' || (self && full[len] == '\0') ? full + len : NULL;
}

/* Whether the names below BRIM_REFUSED_NAMES_DIR in that path are refused. */
static int refused(int dirfd, const char* path) {
  char full[8192];
  if (!full_path(dirfd, path, full, sizeof full)) return 0;
  const char* names = below_dir(full, 0);
  if (!names) return 0;
  for (const unsigned char* c = (const unsigned char*)names; *c; ++c)
    if (*c < 0x20 || strchr("\\:*?\"<>|", *c)) {
      errno = ENOENT;
      return 1;
    }
  return 0;
}

#define REAL(name) \
  static __typeof__(name)* real_##name; \
  if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

static mode_t mode_of(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
  REAL(open);
  va_list args;
  va_start(args, flags);
  const mode_t mode = mode_of(flags, args);
  va_end(args);
  return refused(AT_FDCWD, path) ? -1 : real_open(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  REAL(open64);
  va_list args;
  va_start(args, flags);
  const mode_t mode = mode_of(flags, args);
  va_end(args);
  return refused(AT_FDCWD, path) ? -1 : real_open64(path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  REAL(openat);
  va_list args;
  va_start(args, flags);
  const mode_t mode = mode_of(flags, args);
  va_end(args);
  return refused(dirfd, path) ? -1 : real_openat(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  REAL(openat64);
  va_list args;
  va_start(args, flags);
  const mode_t mode = mode_of(flags, args);
  va_end(args);
  return refused(dirfd, path) ? -1 : real_openat64(dirfd, path, flags, mode);
}

int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }
int __openat_2(int dirfd, const char* path, int flags) { return openat(dirfd, path, flags); }
int __openat64_2(int dirfd, const char* path, int flags) { return openat64(dirfd, path, flags); }

int creat(const char* path, mode_t mode) { return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode); }
int creat64(const char* path, mode_t mode) { return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode); }

int mkdir(const char* path, mode_t mode) {
  REAL(mkdir);
  return refused(AT_FDCWD, path) ? -1 : real_mkdir(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
  REAL(mkdirat);
  return refused(dirfd, path) ? -1 : real_mkdirat(dirfd, path, mode);
}

int rename(const char* from, const char* to) {
  REAL(rename);
  return refused(AT_FDCWD, to) ? -1 : real_rename(from, to);
}

int renameat(int fromfd, const char* from, int tofd, const char* to) {
  REAL(renameat);
  return refused(tofd, to) ? -1 : real_renameat(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) {
  REAL(renameat2);
  return refused(tofd, to) ? -1 : real_renameat2(fromfd, from, tofd, to, flags);
}

int link(const char* from, const char* to) {
  REAL(link);
  return refused(AT_FDCWD, to) ? -1 : real_link(from, to);
}

int linkat(int fromfd, const char* from, int tofd, const char* to, int flags) {
  REAL(linkat);
  return refused(tofd, to) ? -1 : real_linkat(fromfd, from, tofd, to, flags);
}

int symlinkat(const char* target, int dirfd, const char* path) {
  REAL(symlinkat);
  return refused(dirfd, path) ? -1 : real_symlinkat(target, dirfd, path);
}

int symlink(const char* target, const char* path) { return symlinkat(target, AT_FDCWD, path); }

long pathconf(const char* path, int name) {
  REAL(pathconf);
  const char* said = getenv("BRIM_REFUSED_NAMES_PATHCONF");
  char full[8192];
  if (name == _PC_NAME_MAX && said && *said && full_path(AT_FDCWD, path, full, sizeof full) && below_dir(full, 1))
    return atol(said);
  return real_pathconf(path, name);
}
