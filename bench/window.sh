#!/usr/bin/env bash
# Window benchmark (offscreen platform), each figure beside the core's own:
#
#   - start-up to the idle window: the real build/app/brimtavel from launch to
#     the first event-loop turn after its window was painted, and inside a
#     bench program from main() (beside an empty Qt window and the core's
#     brimtavel-cli, which has no window at all);
#   - 10,000 files given on the command line: the window's refresh (AddPaths,
#     which lists them as a drop does, up to the idle repainted grid) against
#     the core's own refresh of the same files (TMediaController::DragDrop, no
#     window; what bench/list.sh measures), warm cache, median of RUNS;
#     target: window <= 1.2 x core;
#   - peak memory with those 10,000 rows, window against core alone;
#   - during a batch of 8 files, the longest gap between the main thread's
#     event-loop turns (a 5 ms timer), and its 99th percentile; target
#     < 100 ms; the batch's wall time beside brimtavel-cli convert of the same
#     files.
#
#   bench/window.sh                     # builds into build/ (BUILD_DIR=dir to change)
#   RUNS=9 FILES=20000 BATCH_SECONDS=300 bench/window.sh
#
# RUNS (default 7): start-ups and refreshes per side; FILES (default 10000);
# BATCH_SECONDS (default 300, the five-minute files of bench/batch.sh; 60
# makes it quicker). Generated input lives in a temporary folder removed at
# the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
runs="${RUNS:-7}"
files="${FILES:-10000}"
batch_seconds="${BATCH_SECONDS:-300}"

if [[ ! -f "$build/build.ninja" && ! -f "$build/Makefile" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if ! cmake --build "$build" --target brim_app brimtavel brimtavel-cli --parallel 2 >"$build/window-bench-build.log" 2>&1; then
  tail -40 "$build/window-bench-build.log" >&2
  exit 1
fi
if [[ ! -x "$build/app/brimtavel" ]]; then
  echo "the window is not built (is qt6-base-dev installed? ./scripts/install-deps.sh)" >&2
  exit 1
fi

# The bench program links the window's static library and the core's; the
# probe is loaded into the unchanged executable to see its window appear.
mkdir -p "$build/bench"
libs=("$build/app/libbrim_app.a")
for lib in brim_batch brim_engine brim_media brim_mp3meta brim_platform; do libs+=("$build/lib$lib.a"); done
qt="Qt6Widgets Qt6Svg Qt6DBus Qt6Gui Qt6Core"
av="libavformat libavcodec libavfilter libavutil libswresample"
# shellcheck disable=SC2046,SC2086
c++ -std=c++20 -O2 -g -Wall -Wextra -fPIC -I. $(pkg-config --cflags $qt $av) bench/window_bench.cpp \
  "${libs[@]}" $(pkg-config --libs $qt $av) -ldl -lpthread -o "$build/bench/window_bench"
# shellcheck disable=SC2046,SC2086
c++ -std=c++20 -O2 -g -Wall -Wextra -fPIC -shared $(pkg-config --cflags $qt) bench/window_probe.cpp \
  $(pkg-config --libs $qt) -o "$build/bench/libwindow_probe.so"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Settings go to the temporary folder, never to the user's own file.
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The list: one small valid MP3 (1 s, mono, 32 kbit/s) copied FILES times,
# 100 per folder, as bench/list.sh does. The batch: 8 copies of a tone with
# noise, 44.1 kHz stereo, 192 kbit/s, converted at "128 kbps" (bench/batch.sh).
ffmpeg -nostdin -loglevel error -f lavfi -i sine=frequency=440:duration=1 -ac 1 -c:a libmp3lame -b:a 32k \
  "$work/tone.mp3"
mkdir -p "$work/batch/src"
ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
  -i "aevalsrc=0.3*sin(2*PI*440*t)+0.08*random(0)|0.3*sin(2*PI*554.4*t)+0.08*random(1):s=44100:d=$batch_seconds" \
  -c:a libmp3lame -b:a 192k -map_metadata -1 -id3v2_version 0 "$work/batch/long.mp3"
for i in 1 2 3 4 5 6 7 8; do cp "$work/batch/long.mp3" "$work/batch/src/song$i.mp3"; done
rm "$work/batch/long.mp3"

python3 - "$build" "$work" "$runs" "$files" "$batch_seconds" <<'PY'
import os, shutil, statistics, subprocess, sys, time

build, work, runs, nfiles, batch_seconds = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
bench = os.path.join(build, "bench", "window_bench")
probe = os.path.join(build, "bench", "libwindow_probe.so")
app = os.path.join(build, "app", "brimtavel")
cli = os.path.join(build, "cli", "brimtavel-cli")
ini = os.path.join(work, "bench.ini")
out = os.path.join(work, "out")
os.makedirs(out)

paths = []
for i in range(nfiles):
    folder = os.path.join(work, "tree", "d%d" % (i // 100))
    os.makedirs(folder, exist_ok=True)
    p = os.path.join(folder, "track%d.mp3" % i)
    shutil.copyfile(os.path.join(work, "tone.mp3"), p)
    paths.append(p)
listfile = os.path.join(work, "paths.txt")
with open(listfile, "w") as f:
    f.write("\n".join(paths) + "\n")

def launch(argv, env=None, timeout=300):
    """Runs argv to its end; returns (wall s, its "key value..." lines as a dict of key -> list)."""
    e = dict(os.environ, **(env or {}))
    e["BRIM_LAUNCH_NS"] = str(time.time_ns())
    t0 = time.monotonic()
    proc = subprocess.Popen(argv, env=e, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        stdout, stderr = proc.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.communicate()
        sys.exit("no end after %d s: %s" % (timeout, " ".join(argv[:4])))
    wall = time.monotonic() - t0
    if proc.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (proc.returncode, " ".join(argv[:4]), stderr.decode()[-2000:]))
    values = {}
    for line in stdout.decode().splitlines():
        parts = line.split()
        if parts:
            values[parts[0]] = parts[1:]
    return wall, values

def probe_run(argv, rows):
    """The real executable with the probe: launch -> idle window (with `rows` rows)."""
    result = os.path.join(work, "probe.txt")
    if os.path.exists(result):
        os.remove(result)
    wall, _ = launch(argv, {"LD_PRELOAD": probe, "BRIM_PROBE_OUT": result, "BRIM_PROBE_ROWS": str(rows)})
    values = dict(line.split() for line in open(result))
    return float(values["idle_ms"]), int(values["peak_kb"]), wall * 1000

def num(values, key):
    return float(values[key][0])

med = statistics.median
print("== Brimtavel window, offscreen platform (%d cores), median of %d runs ==" % (os.cpu_count(), runs))

# ---- start-up
real = [probe_run([app], 0) for _ in range(runs)]
inproc = [launch([bench, "startup", "window", ini])[1] for _ in range(runs)]
bare = [launch([bench, "startup", "bare", ini])[1] for _ in range(runs)]
cli_ms = [launch([cli, "--help"])[0] * 1000 for _ in range(runs)]
print()
print("%-58s %10s" % ("start-up", "ms"))
print("%-58s %10.1f" % ("brimtavel: launch -> first idle turn after the first paint", med(r[0] for r in real)))
print("%-58s %10.1f" % ("brimtavel: launch -> process ended after closing", med(r[2] for r in real)))
print("%-58s %10.1f" % ("bench program: launch -> main()", med(num(v, "launch_to_main_ms") for v in inproc)))
print("%-58s %10.1f" % ("bench program: main() -> application object", med(num(v, "app_ms") for v in inproc)))
print("%-58s %10.1f" % ("bench program: main() -> window built", med(num(v, "built_ms") for v in inproc)))
print("%-58s %10.1f" % ("bench program: main() -> first idle turn after first paint", med(num(v, "idle_ms") for v in inproc)))
print("%-58s %10.1f" % ("  peer: empty QMainWindow, main() -> same moment", med(num(v, "idle_ms") for v in bare)))
print("%-58s %10.1f" % ("  core: brimtavel-cli --help, launch -> exit", med(cli_ms)))

# ---- the refresh after adding nfiles files
_, r = launch([bench, "refresh", listfile, str(runs), out, ini])
series = {k: [float(x) for x in r[k]] for k in ("core_ms", "window_call_ms", "window_idle_ms", "core_cpu_ms", "window_cpu_ms")}
wall_ratio = med(w / c for w, c in zip(series["window_idle_ms"], series["core_ms"]))
cpu_ratio = med(w / c for w, c in zip(series["window_cpu_ms"], series["core_cpu_ms"]))
print()
print("%-58s %10s %10s %10s" % ("refresh after adding %d files (warm cache)" % nfiles, "rows", "wall ms", "CPU ms"))
print("%-58s %10s %10.1f %10.1f" % ("core: DragDrop, no window", r["core_rows"][0], med(series["core_ms"]),
                                    med(series["core_cpu_ms"])))
print("%-58s %10s %10.1f" % ("window: AddPaths returns", r["window_rows"][0], med(series["window_call_ms"])))
print("%-58s %10s %10.1f %10.1f" % ("window: AddPaths -> repainted grid, next idle turn", r["window_rows"][0],
                                    med(series["window_idle_ms"]), med(series["window_cpu_ms"])))
print("  wall ms per run, core:   %s" % " ".join("%.0f" % x for x in series["core_ms"]))
print("                   window: %s" % " ".join("%.0f" % x for x in series["window_idle_ms"]))
print("%-58s %10s %10.3f %10.3f  (target <= 1.2 -> %s)" % ("window / core (median of the runs' ratios)", "", wall_ratio,
      cpu_ratio, "met" if max(wall_ratio, cpu_ratio) <= 1.2 else "NOT MET"))
if int(r["core_valid"][0]) != nfiles:
    print("  !! only %s of %d rows were valid MP3" % (r["core_valid"][0], nfiles))
real_rows = [probe_run([app] + paths, nfiles) for _ in range(max(1, runs // 2))]
print("%-58s %10d %10.1f" % ("brimtavel %d files on its command line: launch -> idle" % nfiles, nfiles,
                              med(x[0] for x in real_rows)))

# ---- memory
_, mc = launch([bench, "memory", "core", listfile, out, ini])
_, mw = launch([bench, "memory", "window", listfile, out, ini])
mb = lambda kb: float(kb) / 1024
print()
print("%-58s %10s %10s %10s" % ("memory with %d rows (MiB)" % nfiles, "before", "after", "peak"))
print("%-58s %10.1f %10.1f %10.1f" % ("core alone (bench program, no application object)",
                                      mb(mc["before_kb"][0]), mb(mc["after_kb"][0]), mb(mc["peak_kb"][0])))
print("%-58s %10.1f %10.1f %10.1f" % ("window (bench program), scrolled to the last row",
                                      mb(mw["before_kb"][0]), mb(mw["scrolled_kb"][0]), mb(mw["peak_kb"][0])))
print("%-58s %10.1f %10s %10.1f" % ("brimtavel, empty list / %d files on its command line" % nfiles,
                                    mb(med(x[1] for x in real)), "", mb(med(x[1] for x in real_rows))))
print("%-58s %10.1f %10.1f" % ("growth while listing: window / core alone", mb(float(mw["after_kb"][0]) - float(mw["before_kb"][0])),
                               mb(float(mc["after_kb"][0]) - float(mc["before_kb"][0]))))
print("  scrolling %s pages of the grid: slowest page %.1f ms, resident after the last page %.1f MiB" %
      (mw["pages"][0], num(mw, "slowest_page_ms"), mb(mw["scrolled_kb"][0])))

# ---- the batch
src = os.path.join(work, "batch", "src")
_, b = launch([bench, "batch", src, os.path.join(work, "batch", "out-window"), ini, "128 kbps"], timeout=None)
os.makedirs(os.path.join(work, "batch", "out-cli"))
cli_wall, _ = launch([cli, "convert", "--rate", "128 kbps", "--out", os.path.join(work, "batch", "out-cli"), src],
                     timeout=None)
gap = num(b, "gap_max_ms")
print()
print("batch of %s files of %d s at 128 kbps (%s converted)" % (b["rows"][0], batch_seconds, b["converted"][0]))
print("%-58s %10.2f" % ("window: btnStartClick -> batch ended (s)", num(b, "batch_s")))
print("%-58s %10.2f" % ("core: brimtavel-cli convert, launch -> exit (s)", cli_wall))
print("%-58s %10s" % ("main thread's event-loop turns during the batch", b["turns"][0]))
print("%-58s %10.1f  (target < 100 -> %s)" % ("longest gap between turns (ms)", gap, "met" if gap < 100 else "NOT MET"))
print("%-58s %10.1f" % ("99th percentile of the gaps (ms)", num(b, "gap_p99_ms")))
print("%-58s %10.1f" % ("median gap (ms; the timer asks for 5)", num(b, "gap_p50_ms")))
print("%-58s %10.1f" % ("  idle window for 1 s before: longest gap (ms)", num(b, "idle_gap_max_ms")))
print("  the longest gap held %.1f ms of main-thread CPU and %d involuntary switch(es);" %
      (num(b, "gap_max_cpu_ms"), int(num(b, "gap_max_preempted"))))
print("  most main-thread CPU between two turns %.1f ms (in a gap of %.1f ms); %d of %s gaps saw the main thread" %
      (num(b, "cpu_max_ms"), num(b, "cpu_max_wall_ms"), int(num(b, "preempted_gaps")), b["turns"][0]))
print("  preempted (load average now %.1f on %d cores)" % (os.getloadavg()[0], os.cpu_count()))
PY
