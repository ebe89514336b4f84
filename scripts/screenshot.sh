#!/usr/bin/env bash
# Takes the README's picture of the window: builds the program when needed,
# generates a few MP3 files of different lengths and bit rates and one broken
# file, shows them in the window on an X server of its own (Xvfb) and grabs
# the window with ffmpeg. Nothing of the user's is read or written: the
# settings live in a throwaway folder.
#
#   scripts/screenshot.sh [OUTPUT.png]     (default docs/screenshot.png)
#
# BUILD_DIR chooses the build folder: by default build-run/, the folder
# ./run.sh builds in (configured by the run preset when missing); a folder
# named here is used with the settings it has (configured with the project's
# defaults when missing). SCREEN sets the X screen's size (default
# 1280x800), SCALE the Qt scale factor (default 1), to see the window as a
# high-density desktop shows it. THEME=dark takes the desktop's dark theme
# (GTK's Adwaita dark, as GNOME sets it; THEME=contrast its high-contrast
# theme, THEME=light its light one) and FONT the desktop's font size in
# points (FONT=14), both through Qt's GTK platform theme as a GNOME desktop
# hands them to Qt. MAXIMISED=1 makes the window fill the screen before it is
# grabbed.
#
#   THEME=dark scripts/screenshot.sh docs/screenshot-dark.png
#   FONT=14 SCREEN=1920x1080 MAXIMISED=1 scripts/screenshot.sh /tmp/14pt.png
#   SCALE=2 SCREEN=1920x1080 scripts/screenshot.sh /tmp/scale2.png
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-run}
out=${1:-docs/screenshot.png}

# What running needs, and the X server, its driver and the ffmpeg tool used here.
./scripts/install-deps.sh run xvfb xdotool ffmpeg
# The desktop's theme and font reach Qt through GTK's settings.
if [[ -n ${THEME:-}${FONT:-} ]]; then
  ./scripts/install-deps.sh run qt6-gtk-platformtheme gnome-themes-extra
fi
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  if [[ -z ${BUILD_DIR:-} ]]; then
    cmake --preset run >/dev/null
  else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
fi
cmake --build "$build" --target brimtavel --parallel "$(nproc)"
app=$build/app/brimtavel

work=$(mktemp -d "${TMPDIR:-/tmp}/brimtavel-shot.XXXXXX")
xvfb_pid=
app_pid=
cleanup() {
  for pid in $app_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# name, seconds, encoder options: green rows (well above the default
# 96 kbps), yellow ones (about as large) and red ones (smaller already).
music=$work/Music
mkdir -p "$music/Live at the Harbour" "$music/Podcasts"
tone() {  # file seconds frequency ffmpeg-options...
  local file=$1 seconds=$2 freq=$3
  shift 3
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
    -i "sine=frequency=$freq:sample_rate=44100:duration=$seconds" "$@" -c:a libmp3lame "$file"
}
files=(
  "$music/Morning Walk.mp3"
  "$music/Live at the Harbour/01 Opening.mp3"
  "$music/Live at the Harbour/02 Tide Song.mp3"
  "$music/Live at the Harbour/03 Lanterns (encore).mp3"
  "$music/Podcasts/Episode 12 - Small Files.mp3"
  "$music/Podcasts/Episode 13 - Bit Rates.mp3"
  "$music/Voice Memo.mp3"
  "$music/Old Demo.mp3"
)
tone "${files[0]}" 214 440 -ac 2 -b:a 320k
tone "${files[1]}" 95 392 -ac 2 -b:a 256k
tone "${files[2]}" 263 349 -ac 2 -q:a 0
tone "${files[3]}" 301 330 -ac 2 -b:a 192k
tone "${files[4]}" 1480 220 -ac 1 -b:a 96k
tone "${files[5]}" 1712 247 -ac 1 -ar 22050 -b:a 64k
tone "${files[6]}" 48 523 -ac 1 -ar 22050 -b:a 32k
# Not MPEG audio at all, only named like it: the window lists it as "Not valid".
head -c 4096 /dev/zero | tr '\0' 'x' >"${files[7]}"

source "$(dirname "${BASH_SOURCE[0]}")/start_xvfb.sh"
start_xvfb "${SCREEN:-1280x800}" "$work"

desktop=()
if [[ -n ${THEME:-}${FONT:-} ]]; then
  case ${THEME:-light} in
    light) gtk_theme=Adwaita ;;
    dark) gtk_theme=Adwaita:dark ;;
    contrast) gtk_theme=HighContrast ;;
    *) echo "THEME is light, dark or contrast, not ${THEME}" >&2; exit 2 ;;
  esac
  mkdir -p "$work/config/gtk-3.0"
  printf '[Settings]\ngtk-font-name=DejaVu Sans %s\n' "${FONT:-10}" >"$work/config/gtk-3.0/settings.ini"
  desktop=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME="$gtk_theme")
fi
env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="${SCALE:-1}" "${desktop[@]}" \
  "$app" "${files[@]}" >"$work/app.log" 2>&1 &
app_pid=$!

# The main window: ours, titled "Brimtavel" (the only one at start-up).
window=
for _ in $(seq 600); do
  kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; echo "brimtavel ended early" >&2; exit 1; }
  for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '^Brimtavel$' 2>/dev/null || true); do
    window=$id
  done
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || { cat "$work/app.log" >&2; echo "no window appeared" >&2; exit 1; }
if [[ ${MAXIMISED:-0} == 1 ]]; then
  # There is no window manager to maximise it: the window is given the
  # whole screen and waited for until it has it.
  xdotool windowmove "$window" 0 0 windowsize "$window" 100% 100%
  screen=${SCREEN:-1280x800}
  for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ "${WIDTH}x${HEIGHT}" == "$screen" ]] && break
    sleep 0.1
  done
fi
eval "$(xdotool getwindowgeometry --shell "$window")"

# The list is filled right after the window shows; grab until two pictures
# taken a moment apart are the same.
grab() {
  ffmpeg -nostdin -hide_banner -loglevel error -y -f x11grab -draw_mouse 0 \
    -video_size "${WIDTH}x${HEIGHT}" -i "$DISPLAY+$X,$Y" -frames:v 1 "$1"
}
grab "$work/a.png"
for _ in $(seq 60); do
  sleep 0.5
  grab "$work/b.png"
  cmp -s "$work/a.png" "$work/b.png" && break
  mv "$work/b.png" "$work/a.png"
done

mkdir -p "$(dirname "$out")"
cp "$work/a.png" "$out"
echo "Wrote $out (${WIDTH}x${HEIGHT} at ${X},${Y})"
