#!/usr/bin/env bash
# What listing costs each file: `brimtavel-cli plan` over 100 MP3 files, once
# without and once with a 1 MiB cover picture in every file's ID3v2 tag, under
# strace. Printed per listed file: the opens of it (openat/open) and the read
# calls on it (read/pread64/readv/preadv), and the whole process's open and
# read calls from `strace -c -f` divided by the file count (the program's own
# start-up, libraries included, spread over the files). Beside them the wall
# time of `plan` and of a python3 script that does the equivalent with
# mutagen (opens each file, reads its ID3 tags and MPEG info), best of a few
# runs with a warm cache.
#
#   bench/plan_syscalls.sh
#   BENCH_FILES=300 bench/plan_syscalls.sh
#   BENCH_CLI_BEFORE=/path/to/older/brimtavel-cli bench/plan_syscalls.sh
# BENCH_CLI_BEFORE adds the same figures for another build of the program
# (an older commit's, say) in a column of its own, so that a change shows as
# before and after. BRIM_BUILD picks the build folder (default build/,
# configured if missing). Needs strace, ffmpeg and python3-mutagen
# (scripts/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${BRIM_BUILD:-$root/build}
count=${BENCH_FILES:-100}
before=${BENCH_CLI_BEFORE:-}
rounds=5
work=$root/bench/out/plan_syscalls

for tool in strace ffmpeg; do
  command -v "$tool" >/dev/null || { echo "bench/plan_syscalls.sh: $tool is needed" >&2; exit 1; }
done
# Debian's python3 first: python3-mutagen is installed for it.
python=""
for p in /usr/bin/python3 python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import mutagen.mp3' 2>/dev/null; then python=$p; break; fi
done
[[ -n $python ]] || { echo "bench/plan_syscalls.sh: python3 with mutagen (python3-mutagen) is needed" >&2; exit 1; }
if [[ -n $before && ! -x $before ]]; then
  echo "bench/plan_syscalls.sh: BENCH_CLI_BEFORE '$before' is no program" >&2
  exit 1
fi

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

# Two sets of files: a 30 s tone at 128 kbit/s with a small ID3v2 tag and an
# ID3v1 tag, and the same with a 1 MiB picture added to the ID3v2 tag. Each
# file is a copy of its own, so that every open and read is of a new file.
rm -rf "$work"
mkdir -p "$work/base" "$work/plain" "$work/cover"
ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "sine=frequency=440:duration=30" \
  -ac 2 -ar 44100 -c:a libmp3lame -b:a 128k -metadata title="Benchmark tone" -metadata artist=Brimtavel \
  -id3v2_version 3 -write_id3v1 1 "$work/base/plain.mp3"
cp "$work/base/plain.mp3" "$work/base/cover.mp3"
"$python" - "$work/base/cover.mp3" <<'PY'
import random, sys
from mutagen.id3 import ID3, APIC
tags = ID3(sys.argv[1])
tags.add(APIC(encoding=3, mime="image/jpeg", type=3, desc="cover", data=random.Random(1).randbytes(1 << 20)))
tags.save(sys.argv[1], v1=1, v2_version=3)
PY
for set in plain cover; do
  for ((i = 0; i < count; i++)); do
    cp "$work/base/$set.mp3" "$work/$set/$(printf '%04d' "$i").mp3"
  done
done

mutagen_script='
import sys
from mutagen.mp3 import MP3
for path in sys.argv[1:]:
    audio = MP3(path)
    print(audio.info.length, audio.info.bitrate, audio.info.sample_rate, len(audio.tags or {}), path)
'

# Prints "opens reads total_opens total_reads", each per file: the first two
# on the listed files (strace -y names each descriptor's file), the last two
# for the whole process (strace -c -f).
syscalls() {  # program, set
  local program=$1 set=$2 trace summary
  trace=$(mktemp)
  summary=$(mktemp)
  local files=("$work/$set"/*.mp3)
  strace -f -y -qq -e trace=openat,open,read,pread64,readv,preadv -o "$trace" \
    "$program" plan "${files[@]}" >/dev/null 2>&1 || true
  strace -c -f -qq -o "$summary" "$program" plan "${files[@]}" >/dev/null 2>&1 || true
  "$python" - "$trace" "$summary" "$work/$set/" "$count" <<'PY'
import re, sys
trace, summary, folder, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
opens = reads = 0
for line in open(trace, errors="replace"):
    m = re.match(r"(?:\d+\s+)?(openat|open|read|pread64|readv|preadv)\((.*)", line)
    if not m:
        continue
    call, args = m.groups()
    if call in ("openat", "open"):
        # The listed files are opened by name; a failed open counts too.
        if folder in args:
            opens += 1
    elif args.startswith(tuple(str(n) for n in range(10))) and "<" + folder in args.split(",", 1)[0]:
        reads += 1
total_opens = total_reads = 0
for line in open(summary, errors="replace"):
    parts = line.split()
    if len(parts) >= 5 and parts[-1] in ("openat", "open", "read", "pread64", "readv", "preadv"):
        calls = int(parts[3])
        if parts[-1] in ("openat", "open"):
            total_opens += calls
        else:
            total_reads += calls
print(f"{opens / count:.2f} {reads / count:.2f} {total_opens / count:.2f} {total_reads / count:.2f}")
PY
  rm -f "$trace" "$summary"
}

# Best wall time of a few runs, in seconds (the first run warms the cache).
best_time() {
  "$python" - "$rounds" "$@" <<'PY'
import subprocess, sys, time
rounds, command = int(sys.argv[1]), sys.argv[2:]
subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
best = None
for _ in range(rounds):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(f"{best:.3f}")
PY
}

programs=("$cli")
labels=("this build")
if [[ -n $before ]]; then
  programs=("$before" "$cli")
  labels=("before" "this build")
fi

# The listing must see the same rows as mutagen does: every file valid.
for set in plain cover; do
  files=("$work/$set"/*.mp3)
  for program in "${programs[@]}"; do
    if ! "$program" plan "${files[@]}" >/dev/null 2>&1; then
      echo "bench/plan_syscalls.sh: '$program plan' failed on the $set files" >&2
      exit 1
    fi
  done
done

echo "plan over $count files each: 30 s at 128 kbit/s with ID3v2 + ID3v1 tags ($(stat -c %s "$work/base/plain.mp3") bytes)," \
  "and the same with a 1 MiB cover ($(stat -c %s "$work/base/cover.mp3") bytes)"
echo
header=$(printf '  %-44s' "per file")
for label in "${labels[@]}"; do header+=$(printf ' %12s %12s' "$label" "(cover)"); done
echo "$header"
declare -A figures
for i in "${!programs[@]}"; do
  for set in plain cover; do
    figures[$i,$set]=$(syscalls "${programs[i]}" "$set")
  done
done
row() {  # label, field index (1-4)
  local line
  line=$(printf '  %-44s' "$1")
  for i in "${!programs[@]}"; do
    for set in plain cover; do
      line+=$(printf ' %12s' "$(cut -d' ' -f"$2" <<<"${figures[$i,$set]}")")
    done
  done
  echo "$line"
}
row "opens of the listed file" 1
row "read calls on the listed file" 2
row "whole process: open calls / files (strace -c)" 3
row "whole process: read calls / files (strace -c)" 4
echo

times=$(printf '  %-44s' "wall s for all $count files (best of $rounds)")
for program in "${programs[@]}"; do
  for set in plain cover; do
    files=("$work/$set"/*.mp3)
    times+=$(printf ' %12s' "$(best_time "$program" plan "${files[@]}")")
  done
done
echo "$times"
mutagen=$(printf '  %-44s' "python3 + mutagen.mp3.MP3, same files")
for set in plain cover; do
  files=("$work/$set"/*.mp3)
  mutagen+=$(printf ' %12s' "$(best_time "$python" -c "$mutagen_script" "${files[@]}")")
done
echo "$mutagen"
echo
echo "  targets: at most 1 open and 8 read calls on each listed file, with and without the cover"
