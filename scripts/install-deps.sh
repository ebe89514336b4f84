#!/usr/bin/env bash
# Installs the Debian packages of one set, and only those that are missing.
# Runs apt-get as root, through sudo otherwise.
#
#   scripts/install-deps.sh [--list] [run|test] [PACKAGE...]
#
#   run    what building and running the window needs (./run.sh)
#   test   that and what the tests, the sanitizer and fuzzing passes and the
#          benchmarks add (./test.sh); the default
#   --list print the set's packages, one a line, and install nothing
#
# Further PACKAGEs are installed along with the set.
set -euo pipefail

run_packages=(
  g++ cmake ninja-build pkg-config
  libavformat-dev libavcodec-dev libavfilter-dev libavutil-dev libswresample-dev
  qt6-base-dev
  # The window's tool-bar pictures and icon are SVG; Qt draws them through its SVG module.
  qt6-svg-dev
  # The window's languages: lupdate and lrelease through CMake (LinguistTools),
  # and Qt's own translations, so that its standard buttons speak the
  # window's language.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)
test_packages=(
  libgtest-dev libgmock-dev
  # Tools the tests and benchmarks check our results against (ffprobe comes with ffmpeg).
  ffmpeg lame python3-mutagen mp3val
  # libFuzzer and the sanitizers' runtimes for clang (fuzz/run.sh).
  clang libclang-rt-14-dev
  # `time -v` for the benchmarks, and strace for the one that counts system calls.
  time strace
  # An X server without a screen and a driver for its mouse and keyboard: one
  # window test and scripts/screenshot.sh run the real program on it.
  xvfb xdotool
  # GNU parallel: a test runs the README's recipe that shares one library
  # among several hosts.
  parallel
  # An exFAT file system on a loop device, mounted through FUSE: a test runs
  # the command line onto a folder that folds letter case as a USB stick does.
  exfatprogs exfat-fuse
  # bench/fault_pass.sh: a small ext4 image on a loop device for a full disk
  # (mkfs.ext4, losetup and mount; setpriv comes with util-linux).
  e2fsprogs mount
  # A session bus of a window test's own, and a monitor that sees the
  # desktop notification the window sends at the end of a batch.
  dbus-daemon dbus-bin
  # The accessibility bus and its registry, and pyatspi to read the window's
  # tree over AT-SPI as a screen reader does.
  at-spi2-core python3-pyatspi
  # The Debian package and its test (packaging/test-package.sh): cpack's
  # dependency computation (dpkg-shlibdeps, file), the desktop entry's and
  # the AppStream file's validators, and man to read the man page.
  dpkg-dev file desktop-file-utils appstream man-db
)

usage() {
  sed -n '5,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

list_only=0
if [[ ${1:-} == --list ]]; then
  list_only=1
  shift
fi
set_name=test
if [[ ${1:-} == run || ${1:-} == test ]]; then
  set_name=$1
  shift
fi
for p in "$@"; do
  [[ $p != -* ]] || usage
done

packages=("${run_packages[@]}")
[[ $set_name == test ]] && packages+=("${test_packages[@]}")
packages+=("$@")

if [[ $list_only -eq 1 ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
