#!/usr/bin/env bash
# The window when its display goes away mid-batch: an X server of its own
# (Xvfb), the real build/app/brimtavel started on a folder of long files (new
# files beside their sources), Start clicked through xdotool, and once the
# first unfinished file is being written the X server is killed (SIGKILL).
# Each run prints how long the window took to end after that, its exit
# status, and how many hidden unfinished files (".*.brimtavel-part") and
# finished ".lite.mp3" files were left. Aim: every run ends within 5 s with a
# non-zero status and leaves no hidden file.
#
#   bench/lost_display.sh                 # 10 runs; BUILD_DIR=dir, RUNS=n, SECONDS_PER_FILE=s
#   BACKTRACE=1 bench/lost_display.sh     # a run still alive after 20 s gets a gdb backtrace
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs="${RUNS:-10}"
seconds="${SECONDS_PER_FILE:-240}"
app="$build/app/brimtavel"
for tool in Xvfb xdotool ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
[[ -x "$app" ]] || { echo "build $app first (cmake --build $build --target brimtavel)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill -9 "$app_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill -9 "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Four long tones, made once and copied into each run's folder.
mkdir -p "$work/tones"
for i in 1 2 3 4; do
  ffmpeg -loglevel error -f lavfi -i "sine=frequency=$((300 + 110 * i)):duration=$seconds" \
    -ac 2 -ar 44100 -c:a libmp3lame -b:a 320k "$work/tones/long_$i.mp3"
done

now_ms() { date +%s%3N; }

printf '%-4s %-10s %-12s %-7s %s\n' run "end (s)" status hidden finished
for run in $(seq 1 "$runs"); do
  dir="$work/run$run"
  mkdir -p "$dir/music" "$dir/config/Brimtavel"
  cp "$work"/tones/*.mp3 "$dir/music/"
  # The settings file is UTF-16 with its byte-order mark.
  printf '[Settings]\r\nSaveToSource=1\r\n' | iconv -f UTF-8 -t UTF-16LE |
    { printf '\xff\xfe'; cat; } >"$dir/config/Brimtavel/Brimtavel.ini"

  exec {fd}< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset 2>"$dir/xvfb.log" & echo "pid $!"; wait)
  read -r _ xvfb_pid <&"$fd"
  read -r number <&"$fd"
  display=":$number"

  env -u WAYLAND_DISPLAY DISPLAY="$display" XDG_CONFIG_HOME="$dir/config" QT_QPA_PLATFORM=xcb \
    "$app" "$dir/music" >"$dir/app.log" 2>&1 &
  app_pid=$!

  window=""
  for _ in $(seq 1 600); do
    for id in $(DISPLAY="$display" xdotool search --onlyvisible --pid "$app_pid" --name '^Brimtavel$' 2>/dev/null); do
      eval "$(DISPLAY="$display" xdotool getwindowgeometry --shell "$id")"
      [[ "$WIDTH" == 990 ]] && window=$id
    done
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  [[ -n "$window" ]] || { echo "run $run: no window"; cat "$dir/app.log"; exit 1; }
  menu=$((HEIGHT - 556))
  # The folder is listed after the window shows; Start reads Cancel (a red
  # picture) until then, and its picture turns green when it starts a batch.
  for _ in $(seq 1 600); do
    rgb=$(ffmpeg -v error -f x11grab -video_size 1x1 -i "$display+$((X + 425)),$((Y + menu + 30))" -frames:v 1 \
      -f rawvideo -pix_fmt rgb24 - 2>/dev/null | od -An -tu1)
    read -r r g b <<<"$rgb"
    [[ -n "$b" ]] && ((g > r + 40 && g > b + 40)) && break
    sleep 0.1
  done
  DISPLAY="$display" xdotool mousemove --window "$window" 436 $((menu + 39)) click 1

  # Mid-batch: an unfinished file has data in it.
  for _ in $(seq 1 600); do
    if find "$dir/music" -name '*.brimtavel-part' -size +64k | grep -q .; then break; fi
    sleep 0.1
  done
  sleep 0.5

  kill -9 "$xvfb_pid"
  killed=$(now_ms)
  xvfb_pid=""
  status=""
  while kill -0 "$app_pid" 2>/dev/null; do
    if (($(now_ms) - killed > 20000)); then
      if [[ -n "${BACKTRACE:-}" ]] && command -v gdb >/dev/null; then
        gdb -p "$app_pid" -batch -ex 'thread apply all bt' >"$root/lost_display_run$run.bt" 2>&1 || true
        echo "backtrace in lost_display_run$run.bt"
      fi
      kill -9 "$app_pid"
      status="hung"
      break
    fi
    sleep 0.02
  done
  ended=$(now_ms)
  if [[ -z "$status" ]]; then
    set +e
    wait "$app_pid"
    status=$?
    set -e
  else
    wait "$app_pid" 2>/dev/null || true
  fi
  app_pid=""
  exec {fd}<&-
  hidden=$(find "$dir/music" -name '.*.brimtavel-part' | wc -l)
  finished=$(find "$dir/music" -name '*.lite.mp3' | wc -l)
  printf '%-4s %-10s %-12s %-7s %s\n' "$run" "$(awk -v ms=$((ended - killed)) 'BEGIN { printf "%.2f", ms / 1000 }')" \
    "$status" "$hidden" "$finished"
done
