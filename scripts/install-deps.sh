#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. Runs apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libavformat-dev libavcodec-dev libavfilter-dev libavutil-dev libswresample-dev
  qt6-base-dev
  # The window's tool-bar pictures and icon are SVG; Qt draws them through its SVG module.
  qt6-svg-dev
  libgtest-dev libgmock-dev
  # Tools the tests and benchmarks check our results against.
  ffmpeg lame python3-mutagen mp3val
  # libFuzzer and the sanitizers.
  clang libclang-rt-14-dev
  # `time -v` for the benchmarks.
  time
  # An X server without a screen and a driver for its mouse and keyboard: one
  # window test and scripts/screenshot.sh run the real program on it.
  xvfb xdotool
)
packages+=("$@")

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
