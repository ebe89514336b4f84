#!/usr/bin/env bash
# Size estimate benchmark: the new size the list shows (brimtavel-cli plan)
# against the size brimtavel-cli convert really writes.
#
# Constant rates: sources of 0.4 s to 10 minutes at every MPEG sample rate
# (8 to 48 kHz), mono and stereo, without tags, with an ID3v1 tag, with a
# small cover (ID3v2 APIC of about 12 KB) and an ID3v1 tag, and with a large
# cover (about 1 MB); most made by LAME with its Info frame, a third of the
# short ones as plain constant-rate streams without it. Every short source is
# converted at 320 kbps (above what 8-24 kHz allow), 32 kbps (below the header
# frame's smallest size at most rates) and two other rates in turn, so that
# every rate meets every sample rate; the 1- and 10-minute files at a few
# rates.
#
# VBR levels: a VBR size depends on the music, so these sources are the
# music-like pieces of bench/music_source.sh (variants 4 and 5, which the VBR
# averages were not measured on, see bench/vbr_rates.sh), 8 and 20 seconds,
# at every MPEG sample rate, mono and stereo, half of them with an ID3v1 tag;
# each converted at all ten levels. The VBR estimate stays an approximation.
#
#   bench/estimate.sh               # uses build/cli/brimtavel-cli (built if missing)
#   BUILD_DIR=build-x JOBS=2 bench/estimate.sh
#   PARTS=vbr bench/estimate.sh     # only the VBR levels (PARTS="cbr vbr" is both)
#   KEEP=1 bench/estimate.sh        # keeps the work folder and says where
#
# Prints one line per conversion (case, estimate, written size, error in %
# of the written size), then for the constant rates the worst and the median
# absolute error, and for each VBR level the median error, the median
# absolute error and the worst error, signed (positive: the estimate is too
# large). About six minutes on two idle cores.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cli="$build/cli/brimtavel-cli"
jobs="${JOBS:-2}"
parts="${PARTS:-cbr vbr}"
want() { [[ " $parts " == *" $1 "* ]]; }

if [[ ! -x "$cli" ]]; then
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target brimtavel-cli -j2 >/dev/null
fi
for tool in ffmpeg python3; do
  command -v "$tool" >/dev/null || { echo "estimate.sh needs $tool" >&2; exit 2; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/brim-estimate.XXXXXX")"
if [[ "${KEEP:-0}" == 1 ]]; then
  echo "work folder: $work"
else
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/src" "$work/plain"

# Covers: noise pictures do not compress, so their PNG sizes are what we want.
ffmpeg -v error -y -f lavfi -i "color=c=gray:s=600x600,noise=alls=100:allf=t" -frames:v 1 "$work/big.png"
ffmpeg -v error -y -f lavfi -i "color=c=gray:s=64x64,noise=alls=100:allf=t" -frames:v 1 "$work/small.png"

# make NAME SECONDS RATE CHANNELS TAGS [noinfo]: a LAME-made VBR source of
# pink noise with the given tags (none, v1, small+v1, big); with noinfo a
# constant 32 kbit/s stream without the Xing/Info frame, whose decoder keeps
# every sample (no gapless data).
make() {
  local name="$1" secs="$2" sr="$3" ch="$4" tags="$5" info="${6:-info}"
  local plain="$work/plain/$name.mp3" dest="$work/src/$name.mp3"
  local codec=(-q:a 4) remux=()
  # The tagging steps below remux; without -write_xing 0 they would give the
  # stream a new Info frame (with no gapless data).
  [[ "$info" == noinfo ]] && codec=(-b:a 32k -write_xing 0) && remux=(-write_xing 0)
  ffmpeg -v error -y -f lavfi -i "anoisesrc=d=$secs:c=pink:r=$sr:a=0.3" -ac "$ch" \
    -c:a libmp3lame "${codec[@]}" -id3v2_version 0 "$plain"
  case "$tags" in
    none) cp "$plain" "$dest" ;;
    v1) ffmpeg -v error -y -i "$plain" -c copy "${remux[@]}" -id3v2_version 0 -write_id3v1 1 \
          -metadata title="Case $name" -metadata artist=Brimtavel "$dest" ;;
    small+v1) ffmpeg -v error -y -i "$plain" -i "$work/small.png" -map 0 -map 1 -c copy "${remux[@]}" \
          -id3v2_version 3 -write_id3v1 1 -metadata title="Case $name" "$dest" ;;
    big) ffmpeg -v error -y -i "$plain" -i "$work/big.png" -map 0 -map 1 -c copy "${remux[@]}" \
          -id3v2_version 3 -metadata title="Case $name" "$dest" ;;
  esac
}

rates=(320k 256k 224k 192k 160k 128k 112k 96k 80k 64k 56k 48k 40k 32k)
levels=(V0 V1 V2 V3 V4 V5 V6 V7 V8 V9)
tagsets=(none v1 small+v1 big)
# which rates each source is converted at (one line per source: name rates...)
: >"$work/cases"
echo "generating sources ..."
n=0
want cbr && for secs in 0.4 1 3; do
  for sr in 8000 11025 12000 16000 22050 24000 32000 44100 48000; do
    for ch in 1 2; do
      tags="${tagsets[$((n % 4))]}"
      info=info
      [[ $((n % 3)) == 2 ]] && info=noinfo
      name="${secs}s_${sr}Hz_${ch}ch_${tags}"
      [[ "$info" == noinfo ]] && name+="_noinfo"
      make "$name" "$secs" "$sr" "$ch" "$tags" "$info"
      echo "$name 320k 32k ${rates[$((1 + n % 12))]} ${rates[$((1 + (n + 6) % 12))]}" >>"$work/cases"
      n=$((n + 1))
    done
  done
done
want cbr && for spec in "60 44100 2 big 128k 96k" "60 22050 1 v1 320k 64k" "60 8000 1 small+v1 320k 40k" \
            "60 48000 2 none 192k 32k" "600 44100 2 big 320k 128k" "600 16000 1 small+v1 160k"; do
  read -r secs sr ch tags r1 r2 <<<"$spec"
  name="${secs}s_${sr}Hz_${ch}ch_${tags}"
  make "$name" "$secs" "$sr" "$ch" "$tags"
  echo "$name $r1 ${r2:-}" >>"$work/cases"
done

# The VBR sources: each piece resampled and mixed down as bench/vbr_rates.sh
# does, made by LAME at V2 (variant 4) and V4 (variant 5).
if want vbr; then
  n=0
  for spec in "4 20" "5 8"; do
    read -r variant secs <<<"$spec"
    "$here/music_source.sh" "$variant" "$secs" "$work/piece$variant.wav"
    for sr in 8000 11025 12000 16000 22050 24000 32000 44100 48000; do
      for ch in 1 2; do
        name="music${variant}_${secs}s_${sr}Hz_${ch}ch"
        v1=(-write_id3v1 0)
        if (((n + n / 2) % 2)); then  # mono and stereo alike, every other pair
          name+="_v1"
          v1=(-write_id3v1 1 -metadata title="Case $name" -metadata artist=Brimtavel)
        fi
        ffmpeg -v error -y -i "$work/piece$variant.wav" -ar "$sr" -ac "$ch" -c:a libmp3lame \
          -q:a $(((variant * 2) % 6)) -map_metadata -1 -id3v2_version 0 "${v1[@]}" "$work/src/$name.mp3"
        echo "$name ${levels[*]}" >>"$work/cases"
        n=$((n + 1))
      done
    done
  done
fi

# One folder of hard links per rate, planned and then converted as a whole.
echo "converting ..."
while read -r name list; do
  for r in $list; do
    mkdir -p "$work/in-$r"
    ln -f "$work/src/$name.mp3" "$work/in-$r/$name.mp3"
  done
done <"$work/cases"
for r in "${rates[@]}" "${levels[@]}"; do
  [[ -d "$work/in-$r" ]] || continue
  "$cli" plan --rate "$r" --out "$work/out-$r" --json "$work/in-$r" >"$work/plan-$r.json"
  "$cli" convert --rate "$r" --out "$work/out-$r" --jobs "$jobs" "$work/in-$r" >"$work/convert-$r.log"
done

python3 - "$work" "${rates[@]}" "${levels[@]}" <<'EOF'
import json, os, sys, statistics
work, rates = sys.argv[1], sys.argv[2:]
rows = []
for r in rates:
    plan = os.path.join(work, f"plan-{r}.json")
    if not os.path.exists(plan):
        continue
    for line in open(plan):
        o = json.loads(line)
        if o.get("summary"):
            continue
        name = os.path.basename(o["path"])[:-4]
        written = os.path.getsize(o["out_path"])
        est = o["out_size"]
        rows.append((f"{name} @{r}", est, written, 100.0 * (est - written) / written))
print(f"{'case':<36} {'estimate':>10} {'written':>10} {'error %':>8}")
for case, est, written, err in sorted(rows):
    print(f"{case:<36} {est:>10} {written:>10} {err:>8.2f}")
cbr = [row for row in rows if "@V" not in row[0]]
if cbr:
    errs = [abs(e) for *_, e in cbr]
    worst = max(cbr, key=lambda row: abs(row[3]))
    print(f"\nconstant rates: {len(cbr)} conversions; worst {abs(worst[3]):.2f} % ({worst[0]}), "
          f"median {statistics.median(errs):.2f} %, within 3 %: {sum(e <= 3 for e in errs)} of {len(errs)}")
vbr = [row for row in rows if "@V" in row[0]]
if vbr:
    print("\nVBR levels (music-like sources; error in % of the written size, + too large):")
    print(f"{'level':<6} {'conversions':>11} {'median':>8} {'median |e|':>10} {'worst':>8}  worst case")
    for level in sorted({row[0].rsplit("@", 1)[1] for row in vbr}):
        mine = [row for row in vbr if row[0].endswith("@" + level)]
        worst = max(mine, key=lambda row: abs(row[3]))
        print(f"{level:<6} {len(mine):>11} {statistics.median(e for *_, e in mine):>+8.1f} "
              f"{statistics.median(abs(e) for *_, e in mine):>10.1f} {worst[3]:>+8.1f}  {worst[0]}")
    errs = [abs(e) for *_, e in vbr]
    print(f"all    {len(vbr):>11} {statistics.median(e for *_, e in vbr):>+8.1f} "
          f"{statistics.median(errs):>10.1f} {max(vbr, key=lambda row: abs(row[3]))[3]:>+8.1f}")
EOF
