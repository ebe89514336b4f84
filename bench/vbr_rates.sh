#!/usr/bin/env bash
# Measures the average bit rate LAME writes at each VBR level (V0 ... V9) for
# each MPEG sample rate (8 to 48 kHz), mono and stereo, through the
# transcoder itself (brimtavel-cli transcode --bitrate 0..9), and prints it
# as the table the size estimate uses (kVbrAverage in media/bitrate_table.cpp).
#
#   bench/vbr_rates.sh              # uses build/cli/brimtavel-cli (built if missing)
#   BUILD_DIR=build-x JOBS=2 VARIANTS="0 1 2 3" SECONDS_EACH=12 bench/vbr_rates.sh
#
# The sources are MP3 files made by LAME from the music-like pieces of
# bench/music_source.sh (variants 0-3 unless VARIANTS says otherwise),
# resampled to each rate and mixed down for mono, at source VBR levels V0, V2
# and V4 in turn. The average of a conversion is its audio bytes (every frame
# after the Xing/Info frame) x 8 / its play time (audio frames x samples per
# frame / sample rate); the table holds the mean over the pieces, rounded to
# 100 bit/s. The script also checks that every new file has its source's
# sample rate and channel count (the transcoder hands LAME the source's). It
# prints the per-piece spread next to the table. 720 conversions of 12
# seconds each: a few minutes on two idle cores.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cli="$build/cli/brimtavel-cli"
jobs="${JOBS:-2}"
variants="${VARIANTS:-0 1 2 3}"
secs="${SECONDS_EACH:-12}"

if [[ ! -x "$cli" ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target brimtavel-cli -j2 >/dev/null
fi
for tool in ffmpeg python3 awk xargs; do
  command -v "$tool" >/dev/null || { echo "vbr_rates.sh needs $tool" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/brim-vbr.XXXXXX")"
if [[ "${KEEP:-0}" == 1 ]]; then
  echo "work folder: $work" >&2
else
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/src" "$work/out"

rates=(8000 11025 12000 16000 22050 24000 32000 44100 48000)
echo "generating sources ..." >&2
for v in $variants; do
  "$here/music_source.sh" "$v" "$secs" "$work/piece$v.wav"
  for sr in "${rates[@]}"; do
    for ch in 1 2; do
      ffmpeg -v error -y -i "$work/piece$v.wav" -ar "$sr" -ac "$ch" -c:a libmp3lame -q:a $(((v * 2) % 6)) \
        -map_metadata -1 -id3v2_version 0 "$work/src/v${v}_${sr}_${ch}.mp3"
    done
  done
done

echo "converting ..." >&2
for src in "$work"/src/*.mp3; do
  base="$(basename "$src" .mp3)"
  for q in 0 1 2 3 4 5 6 7 8 9; do echo "$src $work/out/${base}_q$q.mp3 $q"; done
done | xargs -P "$jobs" -L 1 sh -c '"$0" transcode --bitrate "$3" "$1" "$2" >/dev/null 2>&1 || echo "failed: $1 at $3" >&2' "$cli"

python3 - "$work" "$variants" "${rates[@]}" <<'EOF'
import os, statistics, sys
work, variants, rates = sys.argv[1], sys.argv[2].split(), [int(r) for r in sys.argv[3:]]

MPEG1 = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
MPEG2 = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]
RATES = {3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000]}

def frames(path):
    """(sample rate, channels, [frame lengths]) of a file of bare Layer III frames."""
    data = open(path, "rb").read()
    pos, lengths, sr, ch = 0, [], None, None
    while pos + 4 <= len(data):
        b = data[pos:pos + 4]
        if b[0] != 0xFF or (b[1] & 0xE0) != 0xE0:
            raise SystemExit(f"{path}: no frame at {pos}")
        version = (b[1] >> 3) & 3
        rate = RATES[version][(b[2] >> 2) & 3]
        kbps = (MPEG1 if version == 3 else MPEG2)[b[2] >> 4]
        length = (144 if version == 3 else 72) * kbps * 1000 // rate + ((b[2] >> 1) & 1)
        sr, ch = rate, 1 if (b[3] >> 6) == 3 else 2
        lengths.append(length)
        pos += length
    return sr, ch, lengths

table = {}  # (sr, ch, q) -> [bit/s per piece]
for sr in rates:
    for ch in (1, 2):
        for q in range(10):
            for v in variants:
                path = os.path.join(work, "out", f"v{v}_{sr}_{ch}_q{q}.mp3")
                got_sr, got_ch, lengths = frames(path)
                if (got_sr, got_ch) != (sr, ch):
                    raise SystemExit(f"{path}: written at {got_sr} Hz, {got_ch} ch")
                spf = 1152 if sr >= 32000 else 576
                audio = lengths[1:]  # the first frame is the Xing/Info frame
                table.setdefault((sr, ch, q), []).append(sum(audio) * 8 * sr / (len(audio) * spf))

print("# average bit rate in kbit/s (mean over pieces; min-max in brackets)")
print("# rate ch " + " ".join(f"{'V' + str(q):>17}" for q in range(10)))
for ch in (1, 2):
    for sr in rates:
        cells = []
        for q in range(10):
            r = table[(sr, ch, q)]
            cells.append(f"{statistics.mean(r) / 1000:6.1f} [{min(r) / 1000:4.0f}-{max(r) / 1000:4.0f}]")
        print(f"{sr:>6} {ch:>2} " + " ".join(cells))
print()
print("// C++ rows: sample rate, then bit/s for V0 ... V9")
for label, ch in (("mono", 1), ("stereo", 2)):
    print(f"// {label}")
    for sr in rates:
        row = ", ".join(f"{round(statistics.mean(table[(sr, ch, q)]) / 100) * 100:>6}" for q in range(10))
        print(f"    {{{sr:>5}, {{{row}}}}},")
EOF
