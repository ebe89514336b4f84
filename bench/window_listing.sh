#!/usr/bin/env bash
# Adding a large folder in the real window, on a real X display (Xvfb): what
# the user sees and how the window answers while the folder is listed.
#
# A folder of FILES MP3 files (100 per subfolder; hard links of a few short
# files made with ffmpeg, warm cache) is dropped on the real
# build/app/brimtavel once its window is up and idle. A probe loaded into the
# unchanged executable (bench/window_listing_probe.cpp, LD_PRELOAD) drops it -
# the route a folder dragged from a file manager takes, the same listing as
# Add Folder and the command line's paths (those are added on the first turn
# after show(), before the window is on screen, so they are not used) - and
# watches the window. Printed, median of RUNS:
#
#   - add -> first paint of the grid with a row in it (target <= 500 ms);
#   - add -> the grid's model holds FILES rows, and the row count at the end
#     (target: = FILES);
#   - the longest gap between the main thread's event-loop turns (a 5 ms
#     timer) from the add until the list is complete, and its 99th
#     percentile; the same for the idle window before the add;
#   - the "File" menu's latency: during the listing, every 300 ms, Alt+F is
#     pressed through xdotool (as the user's key, on the display) and timed to
#     the menu's show event, then Escape closes it; max and median (target:
#     max <= 250 ms), beside the same on the idle window before the add;
#   - how the rows arrived: rowsInserted and modelReset signals of the grid's
#     model (one reset: all at the end; many insertions: in batches).
# Beside them, the peers over the same folder: brimtavel-cli plan (launch ->
# exit, its rows to /dev/null) and, when /usr/bin/python3 has mutagen, a
# mutagen.mp3.MP3 read of every file.
#
#   bench/window_listing.sh                  # builds into build/ (BUILD_DIR=dir to change)
#   FILES=5000 RUNS=5 bench/window_listing.sh
#
# FILES (default 20000), RUNS (default 3), MENU_EVERY_MS (default 300),
# IDLE_MENUS (Alt+F presses on the idle window before each add, default 5),
# TIMEOUT (seconds a run may take to list the folder, default 300), APP (the
# executable measured, default the build's app/brimtavel; a copy of an
# earlier build gives its figures on the same machine). Needs
# Xvfb, xdotool and ffmpeg (scripts/install-deps.sh). Generated input and
# settings live in a temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="${BUILD_DIR:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
files="${FILES:-20000}"
runs="${RUNS:-3}"
for tool in Xvfb xdotool ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/install-deps.sh)" >&2; exit 1; }
done

if [[ ! -f "$build/build.ninja" && ! -f "$build/Makefile" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
mkdir -p "$build/bench"
if ! cmake --build "$build" --target brimtavel brimtavel-cli --parallel 2 >"$build/window-listing-build.log" 2>&1; then
  tail -40 "$build/window-listing-build.log" >&2
  exit 1
fi
app="${APP:-$build/app/brimtavel}"
if [[ ! -x "$app" ]]; then
  echo "$app is no program (is the window built? is qt6-base-dev installed? ./scripts/install-deps.sh)" >&2
  exit 1
fi
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -g -Wall -Wextra -fPIC -shared $(pkg-config --cflags Qt6Widgets) bench/window_listing_probe.cpp \
  $(pkg-config --libs Qt6Widgets) -o "$build/bench/libwindow_listing_probe.so"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# A few short files of different kinds (stereo and mono, CBR and VBR, one
# with tags); the folder holds hard links to them.
mkdir -p "$work/src"
tone() {  # file seconds frequency ffmpeg-options...
  local file=$1 seconds=$2 freq=$3
  shift 3
  ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi \
    -i "sine=frequency=$freq:sample_rate=44100:duration=$seconds" "$@" -c:a libmp3lame "$file"
}
tone "$work/src/a.mp3" 2 440 -ac 2 -b:a 192k -metadata title="Tone A" -metadata artist="Bench"
tone "$work/src/b.mp3" 3 330 -ac 1 -b:a 64k
tone "$work/src/c.mp3" 1 523 -ac 2 -q:a 2
tone "$work/src/d.mp3" 2 262 -ac 2 -ar 22050 -b:a 128k -id3v2_version 0 -write_id3v1 1

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/start_xvfb.sh"
start_xvfb "1280x800" "$work"
unset WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

python3 - "$build" "$app" "$work" "$runs" "$files" "${MENU_EVERY_MS:-300}" "${IDLE_MENUS:-5}" "${TIMEOUT:-300}" <<'PY'
import os, statistics, subprocess, sys, time

build, app, work = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
runs, nfiles, every_ms, idle_menus, timeout = (int(x) for x in sys.argv[4:9])
cli = os.path.join(build, "cli", "brimtavel-cli")
probe = os.path.join(build, "bench", "libwindow_listing_probe.so")
med = statistics.median

# ---- the folder: FILES hard links, 100 per subfolder
tree = os.path.join(work, "tree")
sources = sorted(os.path.join(work, "src", n) for n in os.listdir(os.path.join(work, "src")))
for i in range(nfiles):
    folder = os.path.join(tree, "d%03d" % (i // 100))
    if i % 100 == 0:
        os.makedirs(folder)
    os.link(sources[i % len(sources)], os.path.join(folder, "track%05d.mp3" % i))

def cli_plan():
    t0 = time.monotonic()
    subprocess.run([cli, "plan", tree], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   stdin=subprocess.DEVNULL, env=dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "cli-config")))
    return (time.monotonic() - t0) * 1000

cli_plan()  # warms the cache: every directory and file read once

def xdo(*args):
    return subprocess.run(["xdotool", *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.decode()

class Run:
    def __init__(self, n):
        self.dir = os.path.join(work, "run%d" % n)
        os.makedirs(os.path.join(self.dir, "config"))
        self.events = os.path.join(self.dir, "probe.txt")
        self.go = os.path.join(self.dir, "go")
        self.end = os.path.join(self.dir, "end")
        open(self.events, "w").close()
        self.seen = 0
        self.lines = []
        env = dict(os.environ, LD_PRELOAD=probe, BRIM_PROBE_OUT=self.events, BRIM_PROBE_ADD=tree,
                   BRIM_PROBE_GO=self.go, BRIM_PROBE_END=self.end, BRIM_PROBE_ROWS=str(nfiles),
                   XDG_CONFIG_HOME=os.path.join(self.dir, "config"), QT_QPA_PLATFORM="xcb")
        self.log = open(os.path.join(self.dir, "app.log"), "w")
        self.proc = subprocess.Popen([app], env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)

    def read(self):
        with open(self.events) as f:
            f.seek(self.seen)
            text = f.read()
        # Whole lines only; the rest is read next time.
        cut = text.rfind("\n") + 1
        self.seen += cut
        for line in text[:cut].splitlines():
            key, value = line.split()
            self.lines.append((key, float(value)))

    def first(self, key, after=0):
        return next((v for k, v in self.lines if k == key and v > after), None)

    def wait(self, key, after=0, limit=60.0):
        """The time of the first `key` line after `after` (ns), None after `limit` s."""
        deadline = time.monotonic() + limit
        while True:
            self.read()
            v = self.first(key, after)
            if v is not None:
                return v
            if self.proc.poll() is not None:
                self.fail("ended (status %d) while waiting for %s" % (self.proc.returncode, key))
            if time.monotonic() > deadline:
                return None
            time.sleep(0.002)

    def fail(self, why):
        self.proc.kill()
        self.proc.wait()
        sys.exit("brimtavel %s\n%s" % (why, open(os.path.join(self.dir, "app.log")).read()[-2000:]))

    def menu(self):
        """Alt+F as the user's key -> the File menu's show (ms); Escape closes it again."""
        sent = time.time_ns()
        xdo("key", "alt+f")
        shown = self.wait("menu_shown", sent, timeout)
        if shown is None:
            self.fail("showed no File menu %d s after Alt+F" % timeout)
        xdo("key", "Escape")
        if self.wait("menu_hidden", shown, 30) is None:
            self.fail("kept its File menu open after Escape")
        return sent, (shown - sent) / 1e6

def one_run(n):
    r = Run(n)
    if r.wait("ready", 0, 60) is None:
        r.fail("showed no window in 60 s")
    window = None
    for _ in range(100):
        ids = xdo("search", "--onlyvisible", "--pid", str(r.proc.pid), "--name", "^Brimtavel$").split()
        if ids:
            window = ids[-1]
            break
        time.sleep(0.05)
    if window is None:
        r.fail("has no visible window named Brimtavel")
    # The keys go to the window with the input focus (no window manager here).
    xdo("mousemove", "--window", window, "20", "200")
    xdo("windowfocus", "--sync", window)
    time.sleep(0.3)
    idle = []
    for _ in range(idle_menus):
        idle.append(r.menu()[1])
        time.sleep(every_ms / 1000)

    open(r.go, "w").close()
    add = r.wait("add", 0, 30)
    if add is None:
        r.fail("did not take the folder")
    during = []
    # Alt+F every MENU_EVERY_MS (after the menu before it has closed) until
    # the list is complete; a press made while the listing ran counts even
    # when the menu shows after it.
    deadline = time.monotonic() + timeout
    while r.first("complete") is None and time.monotonic() < deadline:
        sent, latency = r.menu()
        during.append(latency)
        r.read()
        pause = sent / 1e9 + every_ms / 1000 - time.time()
        while pause > 0 and r.first("complete") is None:
            time.sleep(min(pause, 0.005))
            r.read()
            pause = sent / 1e9 + every_ms / 1000 - time.time()
    # What the user sees once it is complete: a second to settle.
    time.sleep(1.0)
    open(r.end, "w").close()
    if r.wait("end", 0, 60) is None:
        r.fail("gave no figures")
    try:
        status = r.proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        r.fail("did not close")
    if status != 0:
        r.fail("ended with status %d" % status)
    r.read()
    figures = {k: v for k, v in r.lines}
    figures["idle_menu"] = idle
    figures["during_menu"] = during
    return figures

cpus = os.cpu_count()
print("== Brimtavel window adding a folder of %d MP3 files, Xvfb (%d cores), median of %d runs ==" % (nfiles, cpus, runs))
results = []
for n in range(runs):
    results.append(one_run(n))
    f = results[-1]
    print("  run %d: first rows %.0f ms, complete %.0f ms, %d rows, longest gap %.0f ms, File menu max %.0f ms "
          "(%d presses)" % (n + 1, f["first_rows_ms"], f["complete_ms"], f["final_rows"], f["gap_max_ms"],
                            max(f["during_menu"] or [0]), len(f["during_menu"])))
cli_ms = [cli_plan() for _ in range(runs)]
mutagen_ms = []
if subprocess.run(["/usr/bin/python3", "-c", "import mutagen.mp3"], stderr=subprocess.DEVNULL).returncode == 0:
    code = ("import os, sys, time, mutagen.mp3\n"
            "t0 = time.monotonic()\n"
            "for d, _, names in os.walk(sys.argv[1]):\n"
            "    for n in names:\n"
            "        if n.endswith('.mp3'): mutagen.mp3.MP3(os.path.join(d, n))\n"
            "print((time.monotonic() - t0) * 1000)\n")
    for _ in range(runs):
        t0 = time.monotonic()
        subprocess.run(["/usr/bin/python3", "-c", code, tree], check=True, stdout=subprocess.DEVNULL)
        mutagen_ms.append((time.monotonic() - t0) * 1000)

def m(key):
    return med(f[key] for f in results)

def verdict(ok):
    return "met" if ok else "NOT MET"

first_rows = [f["first_rows_ms"] for f in results]
complete = [f["complete_ms"] for f in results]
menu_max = [max(f["during_menu"]) if f["during_menu"] else float("nan") for f in results]
menu_med = [med(f["during_menu"]) if f["during_menu"] else float("nan") for f in results]
idle_med = [med(f["idle_menu"]) if f["idle_menu"] else float("nan") for f in results]
idle_max = [max(f["idle_menu"]) if f["idle_menu"] else float("nan") for f in results]
final_rows = [int(f["final_rows"]) for f in results]

print()
print("%-62s %10s" % ("the window (add = the folder dropped on the idle window)", "ms"))
print("%-62s %10.0f  (target <= 500 -> %s)" % ("add -> first paint of the grid with a row in it", med(first_rows),
      verdict(all(0 <= x <= 500 for x in first_rows))))
print("%-62s %10.0f" % ("add -> the grid's model holds %d rows" % nfiles, med(complete)))
print("%-62s %10s  (target %d -> %s)" % ("rows at the end (each run)", " ".join(str(x) for x in final_rows), nfiles,
      verdict(all(x == nfiles for x in final_rows))))
print("%-62s %10.0f" % ("longest gap between main-thread turns while listing", m("gap_max_ms")))
print("%-62s %10.1f" % ("  99th percentile of those gaps", m("gap_p99_ms")))
print("%-62s %10.1f" % ("  median gap (the timer asks for 5)", m("gap_p50_ms")))
print("%-62s %10.0f" % ("  main-thread CPU inside the longest gap", m("gap_max_cpu_ms")))
print("%-62s %10.1f / %.1f" % ("  idle window before the add: longest gap / 99th percentile", m("idle_gap_max_ms"),
                                m("idle_gap_p99_ms")))
print("%-62s %10.0f  (target <= 250 -> %s)" % ("Alt+F -> File menu shown while listing: max", med(menu_max),
      verdict(all(x <= 250 for x in menu_max))))
print("%-62s %10.0f" % ("  median", med(menu_med)))
print("%-62s %10s" % ("  presses while listing (each run)", " ".join(str(len(f["during_menu"])) for f in results)))
print("%-62s %10.0f / %.0f" % ("  idle window before the add: median / max", med(idle_med), med(idle_max)))
print("%-62s %10s" % ("rows arrived: rowsInserted / modelReset signals (each run)",
                      " ".join("%d/%d" % (f["inserts"], f["resets"]) for f in results)))
print()
print("%-62s %10s" % ("peers over the same folder", "ms"))
print("%-62s %10.0f" % ("brimtavel-cli plan FOLDER, launch -> exit", med(cli_ms)))
if mutagen_ms:
    print("%-62s %10.0f" % ("python3 mutagen.mp3.MP3 of every file, launch -> exit", med(mutagen_ms)))
print("  (load average now %.1f on %d cores)" % (os.getloadavg()[0], cpus))
PY
