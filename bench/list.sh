#!/usr/bin/env bash
# Benchmark of the file list: the refresh after adding 1,000 to 10,000 listed
# files (warm cache), the folder walk, and duplicate removal over 100,000 paths,
# printed beside the targets and beside ffprobe's cost per file (the usual
# tool for asking what an MP3 file holds).
#
#   bench/list.sh            # builds into build/ (BUILD=dir to change)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}

source bench/core_bench_build.sh
build_core_bench list_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One small valid MP3 (1 s, mono, 32 kbit/s), copied 10,000 times by the bench.
ffmpeg -nostdin -loglevel error -f lavfi -i sine=frequency=440:duration=1 -ac 1 -c:a libmp3lame -b:a 32k \
  "$work/tone.mp3"

echo "== Brimtavel file list ($(nproc) cores) =="
"$BUILD/bench/list_bench" "$work/tone.mp3" "$work/tree"

# The peer: ffprobe reading format and duration of 20 of the same files.
if command -v ffprobe >/dev/null; then
  files=("$work"/tree/d0/track{0..19}.mp3)
  start=$(date +%s.%N)
  for f in "${files[@]}"; do
    ffprobe -v error -show_entries format=duration,size -of csv=p=0 "$f" >/dev/null
  done
  end=$(date +%s.%N)
  echo "== peer: ffprobe, one process per file =="
  awk -v n="${#files[@]}" -v s="$start" -v e="$end" \
    'BEGIN { t = e - s; printf "ffprobe on %d files: %.3f s, %.1f us per file (x10000 = %.1f s)\n", n, t, t * 1e6 / n, t * 10000 / n }'
fi
