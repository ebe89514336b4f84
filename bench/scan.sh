#!/usr/bin/env bash
# How fast `brimtavel-cli info` reads 1,000 MP3 files compared with ffprobe
# (one process per file, as a shell loop would run it) and with one python3
# process using mutagen's MP3 class, and how many bytes the frame scan reads
# from each file. The page cache is warmed first; every tool gets the same files.
#
#   bench/scan.sh            1,000 files
#   BENCH_FILES=200 bench/scan.sh
# ffprobe needs a process per file, which takes minutes for 1,000 files: by
# default it is timed on the first 200 and its figure scaled to the full count
# (BENCH_PROBE_FILES=1000 times every file). Times are wall-clock seconds and,
# beside them, CPU seconds (user + system, children included), which shift
# less when other work shares the machine.
# BRIM_BUILD picks the build folder (default build/, configured if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BRIM_BUILD:-$root/build}
count=${BENCH_FILES:-1000}
probe_count=${BENCH_PROBE_FILES:-200}
(( probe_count <= count )) || probe_count=$count
work=$root/bench/out/scan

if [[ ! -f $build/build.ninja ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
build_log=$(mktemp)
if ! cmake --build "$build" --parallel 2 --target brimtavel-cli >"$build_log" 2>&1; then
  cat "$build_log" >&2
  exit 1
fi
rm -f "$build_log"
cli=$build/cli/brimtavel-cli

python=""
for p in /usr/bin/python3 python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import mutagen.mp3' 2>/dev/null; then python=$p; break; fi
done
[[ -n $python ]] || { echo "bench/scan.sh: python3 with mutagen (python3-mutagen) is needed" >&2; exit 1; }

# A few real encodings (constant and variable rate, stereo and mono, two
# sample rates, one behind an ID3v2 tag), 30 s each; the 1,000 files are hard
# links to them, so the set costs little disk yet every name is opened anew.
rm -rf "$work"
mkdir -p "$work/base" "$work/files"
encode() {  # name, then ffmpeg output options
  local name=$1
  shift
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=30" "$@" \
    -c:a libmp3lame "$work/base/$name.mp3"
}
encode cbr128 -ac 2 -ar 44100 -b:a 128k -id3v2_version 0 -write_xing 1
encode cbr320 -ac 2 -ar 48000 -b:a 320k -id3v2_version 0 -write_xing 1
encode vbr2 -ac 2 -ar 44100 -q:a 2 -id3v2_version 0 -write_xing 1
encode mono64 -ac 1 -ar 22050 -b:a 64k -id3v2_version 0 -write_xing 0
encode tagged -ac 2 -ar 44100 -b:a 192k -metadata title="Benchmark tone" -metadata artist=Brimtavel -id3v2_version 3
bases=("$work"/base/*.mp3)
for ((i = 0; i < count; i++)); do
  src=${bases[i % ${#bases[@]}]}
  dst=$work/files/$(printf '%04d' "$i")-$(basename "$src")
  ln "$src" "$dst" 2>/dev/null || cp "$src" "$dst"
done
files=("$work"/files/*.mp3)
cat "${bases[@]}" >/dev/null

# Runs a command and prints "wall cpu" in seconds.
measure() {
  local out
  out=$(mktemp)
  /usr/bin/time -f '%e %U %S' -o "$out" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$out"
  rm -f "$out"
}

# Bytes the scan read, and that every file is taken as valid.
"$cli" info --json --stats "${files[@]}" >"$work/info.jsonl"
read -r valid avg_read max_read avg_size < <("$python" - "$work/info.jsonl" <<'PY'
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
print(sum(r["valid"] for r in rows),
      sum(r["scan_bytes_read"] for r in rows) // len(rows),
      max(r["scan_bytes_read"] for r in rows),
      sum(r["filesize"] for r in rows) // len(rows))
PY
)

mutagen_script='
import sys
from mutagen.mp3 import MP3
for path in sys.argv[1:]:
    print(MP3(path).info.length)
'
# One warm-up round of each, then the timed one.
"$cli" info "${files[@]:0:20}" >/dev/null
for f in "${files[@]:0:20}"; do ffprobe -v error -show_entries format=duration -of csv=p=0 "$f" >/dev/null; done
"$python" -c "$mutagen_script" "${files[@]:0:20}" >/dev/null

read -r ours_wall ours_cpu < <(measure "$cli" info "${files[@]}")
read -r probe_wall probe_cpu < <(measure bash -c \
  'for f in "$@"; do ffprobe -v error -show_entries format=duration -of csv=p=0 "$f"; done' \
  probe "${files[@]:0:probe_count}")
read -r mut_wall mut_cpu < <(measure "$python" -c "$mutagen_script" "${files[@]}")
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
scale=$(calc "$count / $probe_count")
probe_wall=$(calc "$probe_wall * $scale")
probe_cpu=$(calc "$probe_cpu * $scale")
probe_label="ffprobe, one process per file"
(( probe_count == count )) || probe_label="$probe_label ($probe_count timed, scaled)"

echo "scan: $count files, $valid taken as valid MPEG audio"
printf '  bytes read by the frame scan per file: %s on average, %s at most (files average %s bytes)\n' \
  "$avg_read" "$max_read" "$avg_size"
echo
ratio() { calc "$1 / $2"; }
printf '  %-50s %9s %9s %9s\n' "reader ($count files, warm cache)" "wall s" "cpu s" "vs info"
printf '  %-50s %9.2f %9.2f %9s\n' "brimtavel-cli info (one process)" "$ours_wall" "$ours_cpu" "1.0x"
printf '  %-50s %9.2f %9.2f %8.1fx\n' "$probe_label" "$probe_wall" "$probe_cpu" "$(ratio "$probe_wall" "$ours_wall")"
printf '  %-50s %9.2f %9.2f %8.1fx\n' "python3 + mutagen.mp3.MP3 (one process)" "$mut_wall" "$mut_cpu" "$(ratio "$mut_wall" "$ours_wall")"
echo
echo "  targets: ffprobe at least 20x the time of info; mutagen slower than info"
