/* A full disk for one folder, for the tests' child processes (LD_PRELOAD).
 *
 * BRIM_FULL_DIR names a folder; writes into files below it succeed until
 * BRIM_FULL_AFTER bytes (default 0) have been written there in all, and then
 * fail with ENOSPC, exactly as the kernel reports a full file system. Files
 * elsewhere are not touched. Only the write calls are replaced; the program
 * under test is the one that ships. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_llong written;

/* Whether fd is a file below BRIM_FULL_DIR, and if so whether count more bytes
 * still fit. */
static int refused(int fd, size_t count) {
  const char* dir = getenv("BRIM_FULL_DIR");
  if (!dir || !*dir) return 0;
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return 0;
  path[n] = '\0';
  const size_t len = strlen(dir);
  if (strncmp(path, dir, len) != 0 || (path[len] != '/' && dir[len - 1] != '/')) return 0;
  const char* after = getenv("BRIM_FULL_AFTER");
  const long long budget = after ? atoll(after) : 0;
  if (atomic_fetch_add(&written, (long long)count) + (long long)count <= budget) return 0;
  atomic_fetch_sub(&written, (long long)count);
  errno = ENOSPC;
  return 1;
}

ssize_t write(int fd, const void* buf, size_t count) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (count > 0 && refused(fd, count)) return -1;
  return real(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  if (count > 0 && refused(fd, count)) return -1;
  return real(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite64");
  if (count > 0 && refused(fd, count)) return -1;
  return real(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
  static ssize_t (*real)(int, const struct iovec*, int);
  if (!real) real = (ssize_t(*)(int, const struct iovec*, int))dlsym(RTLD_NEXT, "writev");
  size_t count = 0;
  for (int i = 0; i < iovcnt; ++i) count += iov[i].iov_len;
  if (count > 0 && refused(fd, count)) return -1;
  return real(fd, iov, iovcnt);
}
