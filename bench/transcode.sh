#!/usr/bin/env bash
# Transcoder benchmark: CPU time of one conversion against the ffmpeg tool
# doing the same work, and peak memory on a short and a long source, each
# without and with a cover picture: it must not grow with the file.
#
#   bench/transcode.sh              # uses build/cli/brimtavel-cli (built if missing)
#   BUILD_DIR=build-x RUNS=5 bench/transcode.sh
#
# Sources are generated once into bench/out/: a 5-minute 44.1 kHz stereo MP3
# (tone plus noise, 192 kbit/s, no tags), a 60-minute one (twelve copies of
# it joined by ffmpeg's concat demuxer, stream copy), and both again with a
# 300x300 PNG cover picture in an ID3v2 APIC frame.
#
# Same work on both sides: decode with FFmpeg's MP3 decoder, LAME at a
# constant 128 kbit/s with compression level 2, MP3 muxer. ffmpeg gets
# -map 0:a (audio only, no picture), -map_metadata -1 (no copied tags) and
# -compression_level 2, so neither side writes more than the stream and the
# muxer's own header.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cli="$build/cli/brimtavel-cli"
runs="${RUNS:-3}"
out="$here/out"
mkdir -p "$out"

if [[ ! -x "$cli" ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target brimtavel-cli -j2 >/dev/null
fi

src5="$out/source-5min.mp3"
src60="$out/source-60min.mp3"
if [[ ! -s "$src5" ]]; then
  echo "generating $src5 ..."
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
    -i "aevalsrc=0.3*sin(2*PI*440*t)+0.08*random(0)|0.3*sin(2*PI*554.4*t)+0.08*random(1):s=44100:d=300" \
    -c:a libmp3lame -b:a 192k -map_metadata -1 -id3v2_version 0 "$src5.tmp.mp3"
  mv "$src5.tmp.mp3" "$src5"
fi
if [[ ! -s "$src60" ]]; then
  echo "generating $src60 ..."
  list="$out/concat.txt"
  : >"$list"
  for _ in $(seq 12); do echo "file '$src5'" >>"$list"; done
  ffmpeg -nostdin -hide_banner -loglevel error -y -f concat -safe 0 -i "$list" \
    -c copy -map_metadata -1 -id3v2_version 0 "$src60.tmp.mp3"
  mv "$src60.tmp.mp3" "$src60"
fi

# The same sources with a cover picture (ID3v2 APIC). FFmpeg sees the picture
# as a video stream; the transcoder gives it no output stream, so the MP3
# muxer never waits for a picture packet while holding back the audio.
if [[ ! -s "$out/cover.png" ]]; then
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "color=c=red:s=300x300:d=1" \
    -frames:v 1 "$out/cover.png"
fi
with_cover() {
  if [[ ! -s "$2" ]]; then
    ffmpeg -nostdin -hide_banner -loglevel error -y -i "$1" -i "$out/cover.png" -map 0 -map 1 \
      -c copy -id3v2_version 3 -disposition:v attached_pic "$2.tmp.mp3"
    mv "$2.tmp.mp3" "$2"
  fi
}
srcpic5="$out/source-5min-cover.mp3"
srcpic60="$out/source-60min-cover.mp3"
with_cover "$src5" "$srcpic5"
with_cover "$src60" "$srcpic60"

python3 - "$cli" "$src5" "$src60" "$out" "$runs" "$srcpic5" "$srcpic60" <<'PY'
import os, subprocess, sys

cli, src5, src60, out, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
srcpic5, srcpic60 = sys.argv[6], sys.argv[7]

def measure(argv, target):
    """Runs argv once; returns (cpu seconds user+sys, peak RSS in MiB) of that child alone."""
    if os.path.exists(target):
        os.remove(target)
    with open(os.devnull, "wb") as null:
        proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=null, stderr=null)
        _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(argv))
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0

def ours(src, target):
    return [cli, "transcode", "--bitrate", "128000", src, target]

def ffmpeg(src, target):
    return ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", src,
            "-map", "0:a", "-vn", "-map_metadata", "-1",
            "-c:a", "libmp3lame", "-b:a", "128k", "-compression_level", "2", target]

ours5 = os.path.join(out, "ours-5min.mp3")
ff5 = os.path.join(out, "ffmpeg-5min.mp3")
ours60 = os.path.join(out, "ours-60min.mp3")

# Alternate the two tools so that load from elsewhere hits both alike; keep the best run.
ours_runs, ff_runs = [], []
for _ in range(runs):
    ours_runs.append(measure(ours(src5, ours5), ours5))
    ff_runs.append(measure(ffmpeg(src5, ff5), ff5))
ours_cpu = min(r[0] for r in ours_runs)
ff_cpu = min(r[0] for r in ff_runs)
ratio = ours_cpu / ff_cpu
print(f"CPU time, 5-minute 44.1 kHz stereo MP3 -> 128 kbit/s (best of {runs}):")
print(f"  brimtavel-cli transcode   {ours_cpu:7.2f} s")
print(f"  ffmpeg (libmp3lame)       {ff_cpu:7.2f} s")
print(f"  ratio ours/ffmpeg         {ratio:7.3f}   target <= 1.00: {'met' if ratio <= 1.0 else 'NOT met'}")

rss5 = min(r[1] for r in ours_runs)
_, rss60 = measure(ours(src60, ours60), ours60)
ourspic5 = os.path.join(out, "ours-5min-cover.mp3")
ourspic60 = os.path.join(out, "ours-60min-cover.mp3")
ffpic60 = os.path.join(out, "ffmpeg-60min-cover.mp3")
_, rsspic5 = measure(ours(srcpic5, ourspic5), ourspic5)
_, rsspic60 = measure(ours(srcpic60, ourspic60), ourspic60)
ff_rss5 = min(r[1] for r in ff_runs)
_, ff_rsspic60 = measure(ffmpeg(srcpic60, ffpic60), ffpic60)

def flat(small, large):
    return "met" if large <= small * 1.10 + 2.0 else "NOT met"

print("Peak RSS (MiB)                brimtavel-cli   ffmpeg")
print(f"  5-minute source             {rss5:9.1f}   {ff_rss5:9.1f}")
print(f"  60-minute source            {rss60:9.1f}")
print(f"  5-minute source with cover  {rsspic5:9.1f}")
print(f"  60-minute source with cover {rsspic60:9.1f}   {ff_rsspic60:9.1f}")
print(f"  ratio 60/5 without cover    {rss60 / rss5:9.3f}   target: does not grow with the file: {flat(rss5, rss60)}")
print(f"  ratio 60/5 with cover       {rsspic60 / rsspic5:9.3f}   target: does not grow with the file: {flat(rsspic5, rsspic60)}")
for f in (ours5, ff5, ours60, ourspic5, ourspic60, ffpic60):
    if os.path.exists(f):
        os.remove(f)
PY
