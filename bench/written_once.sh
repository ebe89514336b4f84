#!/usr/bin/env bash
# Bytes written for one new file: `brimtavel-cli convert` of a one-minute
# source whose ID3v2 tag carries a 1 MiB cover picture (with 1 KiB of
# padding, far less than the cover: no room for it), an ID3v1 tag after the
# audio. Prints, per source (padded tag, tag without padding), the bytes the
# run wrote to files - the write calls of the process (wchar of
# /proc/<pid>/io) less what it printed - beside the new file's size, and the
# names left in the temporary folder it was given.
#
#   bench/written_once.sh            # uses build/cli/brimtavel-cli (built if missing)
#   BUILD_DIR=build-x bench/written_once.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cli="$build/cli/brimtavel-cli"
out="$here/out/written-once"
mkdir -p "$out"

if [[ ! -x "$cli" ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target brimtavel-cli -j2 >/dev/null
fi

audio="$out/audio-1min.mp3"
if [[ ! -s "$audio" ]]; then
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
    -i "aevalsrc=0.3*sin(2*PI*440*t)+0.08*random(0)|0.3*sin(2*PI*554.4*t)+0.08*random(1):s=44100:d=60" \
    -c:a libmp3lame -b:a 192k -map_metadata -1 -id3v2_version 0 -write_xing 0 "$audio.tmp.mp3"
  mv "$audio.tmp.mp3" "$audio"
fi

python3 - "$cli" "$audio" "$out" <<'PY'
import os, random, shutil, subprocess, sys

cli, audio, out = sys.argv[1:4]

def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])

def frame(fid, body):
    return fid.encode() + len(body).to_bytes(4, "big") + b"\0\0" + body

def wchar():
    with open("/proc/self/io") as io:
        for line in io:
            key, value = line.split(":")
            if key == "wchar":
                return int(value)

cover = random.Random(7).randbytes(1 << 20)
frames = frame("TIT2", b"\0Written once") + frame("APIC", b"\0image/jpeg\0\x03\0" + cover)
id3v1 = (b"TAG" + b"Written once").ljust(128, b"\0")
with open(audio, "rb") as f:
    sound = f.read()

print(f"{'source':<22} {'written':>10} {'new file':>10} {'extra':>9}  left in the temporary folder")
for name, padding in (("padded tag", 1024), ("tag without padding", 0)):
    work = os.path.join(out, name.replace(" ", "-"))
    shutil.rmtree(work, ignore_errors=True)
    src, dst, tmp = (os.path.join(work, d) for d in ("src", "out", "tmp"))
    for d in (src, dst, tmp):
        os.makedirs(d)
    tag = b"ID3\3\0\0" + syncsafe(len(frames) + padding) + frames + bytes(padding)
    with open(os.path.join(src, "cover.mp3"), "wb") as f:
        f.write(tag + sound + id3v1)
    before = wchar()
    run = subprocess.run([cli, "convert", "--jobs", "1", "--out", dst, src], capture_output=True,
                         env=dict(os.environ, TMPDIR=tmp))
    written = wchar() - before - len(run.stdout) - len(run.stderr)
    if run.returncode != 0:
        sys.exit(run.stdout.decode(errors="replace") + run.stderr.decode(errors="replace"))
    size = os.path.getsize(os.path.join(dst, "cover.lite.mp3"))
    print(f"{name:<22} {written:>10} {size:>10} {written - size:>9}  {os.listdir(tmp) or 'empty'}")
PY
