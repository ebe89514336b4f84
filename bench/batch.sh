#!/usr/bin/env bash
# Batch benchmark: wall time of a whole batch of 8 five-minute MP3s at
# "128 kbps", against the same files converted one after another and against
# the ffmpeg tool run per file under `xargs -P 2`; and how often each file's
# progress was published.
#
#   bench/batch.sh                  # uses build/cli/brimtavel-cli (built if missing)
#   BUILD_DIR=build-x RUNS=3 bench/batch.sh
#
# Targets on a 2-core machine: batch <= 0.55 x one-after-another,
# batch <= 1.05 x ffmpeg under xargs -P 2, at most 102 publications per file.
#
# Same work on every side: FFmpeg's MP3 decoder, LAME at a constant
# 128 kbit/s with compression level 2, the MP3 muxer. The sources carry no
# tags, so the tag copy after each conversion finds nothing to write.
# With RUNS > 1 the best wall time of each side is shown.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cli="$build/cli/brimtavel-cli"
runs="${RUNS:-1}"
out="$here/out"
work="$out/batch"
mkdir -p "$out" "$work"

if [[ ! -x "$cli" ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target brimtavel-cli -j2 >/dev/null
fi

# The five-minute source (shared with bench/transcode.sh): tone plus noise,
# 44.1 kHz stereo, 192 kbit/s, no tags.
src5="$out/source-5min.mp3"
if [[ ! -s "$src5" ]]; then
  echo "generating $src5 ..."
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
    -i "aevalsrc=0.3*sin(2*PI*440*t)+0.08*random(0)|0.3*sin(2*PI*554.4*t)+0.08*random(1):s=44100:d=300" \
    -c:a libmp3lame -b:a 192k -map_metadata -1 -id3v2_version 0 "$src5.tmp.mp3"
  mv "$src5.tmp.mp3" "$src5"
fi
rm -rf "$work/src"
mkdir -p "$work/src"
for i in 1 2 3 4 5 6 7 8; do cp "$src5" "$work/src/song$i.mp3"; done

python3 - "$cli" "$work" "$runs" <<'PY'
import glob, os, re, shutil, subprocess, sys, time

cli, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
src = os.path.join(work, "src")
sources = sorted(glob.glob(os.path.join(src, "*.mp3")))

def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder

def timed(argv, **kw):
    t0 = time.monotonic()
    proc = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, text=True, **kw)
    wall = time.monotonic() - t0
    if proc.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (proc.returncode, " ".join(argv), proc.stderr[-2000:]))
    return wall, proc.stdout

def batch(jobs):
    dest = fresh(os.path.join(work, "out-jobs%s" % (jobs or "default")))
    argv = [cli, "convert", "--rate", "128 kbps", "--out", dest, "--stats"]
    if jobs:
        argv += ["--jobs", str(jobs)]
    wall, stdout = timed(argv + [src])
    m = re.search(r"most progress publications for one file (\d+)", stdout)
    converted = re.search(r"(\d+) converted", stdout)
    if not converted or int(converted.group(1)) != len(sources):
        sys.exit("not every file converted:\n" + stdout)
    return wall, int(m.group(1)) if m else -1

def ffmpeg_xargs():
    dest = fresh(os.path.join(work, "out-ffmpeg"))
    script = ('ffmpeg -nostdin -hide_banner -loglevel error -y -i "$1" -map 0:a -map_metadata -1 '
              '-c:a libmp3lame -b:a 128k -compression_level 2 "%s/$(basename "$1" .mp3).lite.mp3"' % dest)
    argv = ["xargs", "-0", "-n", "1", "-P", "2", "sh", "-c", script, "sh"]
    t0 = time.monotonic()
    proc = subprocess.run(argv, input="\0".join(sources).encode(), capture_output=True)
    wall = time.monotonic() - t0
    if proc.returncode != 0:
        sys.exit("ffmpeg under xargs failed:\n" + proc.stderr.decode()[-2000:])
    return wall

best = {"batch": None, "serial": None, "ffmpeg": None}
pubs = 0
for _ in range(runs):
    w, p = batch(None)
    pubs = max(pubs, p)
    best["batch"] = w if best["batch"] is None else min(best["batch"], w)
    w, p = batch(1)
    pubs = max(pubs, p)
    best["serial"] = w if best["serial"] is None else min(best["serial"], w)
    w = ffmpeg_xargs()
    best["ffmpeg"] = w if best["ffmpeg"] is None else min(best["ffmpeg"], w)

b, s, f = best["batch"], best["serial"], best["ffmpeg"]
print("batch of %d five-minute MP3s at 128 kbps, %d core(s), best of %d run(s)" %
      (len(sources), os.cpu_count(), runs))
print("%-46s %10s" % ("", "wall s"))
print("%-46s %10.2f" % ("brimtavel-cli convert (one task per file)", b))
print("%-46s %10.2f" % ("brimtavel-cli convert --jobs 1 (one after another)", s))
print("%-46s %10.2f" % ("ffmpeg per file under xargs -P 2", f))
print()
print("%-46s %10.3f  (target <= 0.55)" % ("batch / one after another", b / s))
print("%-46s %10.3f  (target <= 1.05)" % ("batch / ffmpeg under xargs -P 2", b / f))
print("%-46s %10d  (target <= 102)" % ("most progress publications for one file", pubs))
PY
