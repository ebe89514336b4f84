#!/usr/bin/env bash
# Fault-injection pass over brimtavel-cli: interruptions (signals at several
# moments, a full disk, file-size and memory limits, the output folder made
# read-only, renamed or swapped for a link mid-batch, links planted in it),
# hostile inputs (broken, empty and odd files, odd names, lying headers and
# tags, links to devices) and concurrent runs into one folder.
#
#   bench/fault_pass.sh [BUILD_DIR]        # default: build (the CLI at BUILD_DIR/cli/brimtavel-cli)
#   FAULT_ONLY='SIGKILL|ext4' bench/fault_pass.sh   # only the cases whose name matches
#
# Every case is one line, "held" or "BROKE: why", and the pass ends with
#   interruptions: H of N held
#   hostile inputs: H of N held
#   concurrency: H of N held
#
# A case holds when every one of its checks passes:
#   - the exit status is sensible: 0 on success; 1 with a message naming the
#     file (or the bad argument) on failure; 128 + N after signal N; never a
#     crash (>= 128 unasked) and never a hang (60 s);
#   - the sources are byte for byte what they were (sha256);
#   - every *.lite.mp3 present decodes with `ffmpeg -v error` without a
#     word, plays as long as its source (within a second) and carries its
#     source's title (mutagen); a transcode's OUTPUT (it gets no tags)
#     decodes cleanly, and is not there after a cancel or a failure;
#   - no hidden part file (.*.brimtavel-part*) is left when the run has ended;
#     after SIGKILL, or when the folder was made read-only under the run (no
#     one can remove a file from it then), the next convert run into that
#     folder must remove it;
#   - nothing is written outside the chosen folder (the case's folder is
#     listed before and after, links' targets included);
#   - concurrent runs all end with 0 and each source is converted exactly
#     once (its title is on exactly one *.lite.mp3).
# Moments inside a run are conditions, never delays: the run is stopped
# (SIGSTOP) as soon as a condition holds (a part file appears, the first new
# file is there, the list is being read from a pipe), the fault is injected,
# and the run continues (SIGCONT), so a signal always meets a run in that state.
#
# Needs ffmpeg, python3-mutagen and util-linux (scripts/install-deps.sh test).
# Mounting the small file systems and dropping privileges need root, as in
# CI; without root those cases are listed as skipped and not counted.
# Cleans up its mounts, loop devices and temporary folder also when it is
# interrupted. A measurement, not a test: ctest does not run it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${1:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cli="$build/cli/brimtavel-cli"
[[ -x "$cli" ]] || { echo "bench/fault_pass.sh: $cli is not built (cmake --build --preset default)" >&2; exit 2; }

python=""
for p in /usr/bin/python3 python3; do
  if command -v "$p" >/dev/null && "$p" -c 'import mutagen' 2>/dev/null; then python="$p"; break; fi
done
[[ -n $python ]] || { echo "bench/fault_pass.sh: python3 with mutagen (python3-mutagen) is needed" >&2; exit 2; }
for tool in ffmpeg setpriv mkfs.ext4 losetup mount umount; do
  command -v "$tool" >/dev/null || { echo "bench/fault_pass.sh: $tool is needed (scripts/install-deps.sh test)" >&2; exit 2; }
done

work=""
driver=""

cleanup() {
  trap - EXIT
  trap "" INT TERM HUP     # a second signal must not cut the clean-up short
  if [[ -n $driver ]] && kill -0 "$driver" 2>/dev/null; then
    kill -TERM "$driver" 2>/dev/null || true
    wait "$driver" 2>/dev/null || true
  fi
  # Whatever the driver could not undo: runs still going (each runs in a
  # case folder), mounts (deepest first), loop devices backed by our images,
  # then the folder.
  if [[ -n $work && -d $work ]]; then
    for d in /proc/[0-9]*; do
      case "$(readlink "$d/cwd" 2>/dev/null)" in
        "$work"/*) kill -KILL "${d#/proc/}" 2>/dev/null || true ;;
      esac
    done
    awk -v w="$work" '$2 == w || index($2, w "/") == 1 { print $2 }' /proc/mounts | sort -r |
      while read -r m; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
    losetup -a -O NAME,BACK-FILE -n 2>/dev/null | awk -v w="$work" 'index($2, w "/") == 1 { print $1 }' |
      while read -r dev; do losetup -d "$dev" 2>/dev/null || true; done
    chmod -R u+rwX "$work" 2>/dev/null || true
    rm -rf "$work"
  fi
}
on_signal() { cleanup; exit "$1"; }
trap cleanup EXIT
trap 'on_signal 130' INT
trap 'on_signal 143' TERM
trap 'on_signal 129' HUP

work="$(mktemp -d -t brimtavel-faults.XXXXXX)"
# The permission cases run as nobody, who must reach the case folders.
chmod 755 "$work"

# The driver runs in the background so that a signal to this script reaches
# the trap at once; it stops its own runs and undoes its mounts on SIGTERM.
"$python" - "$cli" "$work" <<'PY' &
import hashlib, json, os, random, re, resource, shutil, signal, stat, struct, subprocess, sys, time

from mutagen.id3 import ID3, TIT2, TPE1, APIC, TXXX, CTOC, CHAP, CTOCFlags

CLI, WORK = sys.argv[1], sys.argv[2]
ROOT = os.geteuid() == 0
HANG = 60                     # a run that takes longer is a hang
CHILDREN = set()
MOUNTS = []                   # (mount point, loop device or None), undone in reverse
LOGS = os.path.join(WORK, "logs")
FIX = os.path.join(WORK, "fixtures")
os.makedirs(LOGS)
os.makedirs(FIX)


class Interrupted(BaseException):
    pass


def _stop(signum, frame):
    raise Interrupted(signum)


for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(s, _stop)

# ---------------------------------------------------------------- helpers

def q(path):
    """A path as one printable line."""
    return ascii(os.fsdecode(path) if isinstance(path, bytes) else path)[1:-1]


def sh(argv, **kw):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, **kw)


def sha(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


class Proc:
    """One run of a program, in a session of its own (a test signal reaches it
    alone), its output in files (no pipe can fill up)."""
    count = 0

    def __init__(self, argv, cwd, stdin=None, rlimits=(), nobody=False, stdout=None):
        Proc.count += 1
        self.base = os.path.join(LOGS, "run%04d" % Proc.count)
        if nobody:
            argv = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + list(argv)
        self.argv = argv

        def pre():
            for what, value in rlimits:
                resource.setrlimit(what, (value, value))

        self.out_f = open(self.base + ".out", "wb") if stdout is None else None
        self.err_f = open(self.base + ".err", "wb")
        self.p = subprocess.Popen(argv, cwd=cwd, stdin=subprocess.DEVNULL if stdin is None else stdin,
                                  stdout=self.out_f if stdout is None else stdout, stderr=self.err_f,
                                  start_new_session=True, preexec_fn=pre if rlimits else None)
        CHILDREN.add(self.p)
        self.pid = self.p.pid
        self.rc = None
        self.hung = False

    def wait(self, timeout=HANG):
        try:
            self.rc = self.p.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.hung = True
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.rc = self.p.wait()
        CHILDREN.discard(self.p)
        for f in (self.out_f, self.err_f):
            if f:
                f.close()
        return self.rc

    def text(self):
        parts = []
        for ext in (".out", ".err"):
            try:
                with open(self.base + ext, "rb") as f:
                    parts.append(f.read().decode("utf-8", "replace"))
            except FileNotFoundError:
                pass
        return "\n".join(parts)

    def status(self):
        if self.hung:
            return "hung (killed after %d s)" % HANG
        if self.rc < 0:
            return "ended by signal %d (%s)" % (-self.rc, signal.Signals(-self.rc).name)
        return "exit status %d" % self.rc


def run(argv, cwd, **kw):
    p = Proc(argv, cwd, **kw)
    p.wait()
    return p


def stopped(pid):
    try:
        for t in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/stat" % (pid, t)) as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
            if state not in ("T", "t", "Z", "X"):
                return False
    except (FileNotFoundError, ProcessLookupError):
        return True
    return True


def at_moment(proc, cond, what, inject):
    """Stops proc as soon as cond() holds (and still holds once it is
    stopped), calls inject() and lets it continue. Returns a reason when the
    moment never came."""
    deadline = time.monotonic() + HANG
    while True:
        if proc.p.poll() is not None:
            return "could not set up: the run ended (%s) before %s" % (
                "status %d" % proc.p.returncode, what)
        if cond():
            os.kill(proc.pid, signal.SIGSTOP)
            while not stopped(proc.pid):
                time.sleep(0.001)
            if proc.p.poll() is None and cond():
                break
            os.kill(proc.pid, signal.SIGCONT)
        if time.monotonic() > deadline:
            return "could not set up: %s did not happen within %d s" % (what, HANG)
        time.sleep(0.002)
    try:
        inject()
    finally:
        try:
            os.kill(proc.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
    return None


def walk_files(top):
    """Regular files under top (links are not followed, nor listed)."""
    for dirpath, dirs, files in os.walk(top):
        for name in files:
            full = os.path.join(dirpath, name)
            if not os.path.islink(full):
                yield full


def part_files(top):
    return [p for p in walk_files(top) if os.path.basename(p).startswith(".") and ".brimtavel-part" in p]


def lite_files(top):
    return [p for p in walk_files(top) if p.endswith(".lite.mp3") and not os.path.basename(p).startswith(".")]


def snapshot(top, exclude):
    """Everything under top but the excluded folders, without following links:
    type, and size, time and content hash for files, target for links."""
    ex = {os.path.normpath(e) for e in exclude}
    seen = {}
    for dirpath, dirs, files in os.walk(top):
        keep = []
        for d in dirs:
            full = os.path.join(dirpath, d)
            if full in ex:
                continue
            if os.path.islink(full):
                seen[full] = ("link", os.readlink(full))
            else:
                seen[full] = ("dir",)
                keep.append(d)
        dirs[:] = keep
        for name in files:
            full = os.path.join(dirpath, name)
            if full in ex:
                continue
            st = os.lstat(full)
            if stat.S_ISLNK(st.st_mode):
                seen[full] = ("link", os.readlink(full))
            elif stat.S_ISREG(st.st_mode):
                seen[full] = ("file", st.st_size, st.st_mtime_ns)
            else:
                seen[full] = ("other", stat.S_IFMT(st.st_mode))
    return seen


def diff_snapshot(before, after, top):
    out = []
    for path in sorted(set(before) | set(after)):
        rel = q(os.path.relpath(path, top))
        if path not in before:
            out.append("written outside the folder: %s" % rel)
        elif path not in after:
            out.append("removed outside the folder: %s" % rel)
        elif before[path] != after[path]:
            out.append("changed outside the folder: %s" % rel)
    return out


_PROG = re.compile(r"time=(\d+):(\d+):(\d+\.\d+)")


def decode(path):
    """(seconds of decoded audio, error text or None)"""
    p = sh(["ffmpeg", "-nostdin", "-hide_banner", "-v", "error", "-stats", "-i", path, "-map", "0:a", "-f", "null", "-"],
           timeout=HANG)
    text = p.stderr.decode("utf-8", "replace").replace("\r", "\n")
    errors = [l.strip() for l in text.split("\n") if l.strip() and not l.strip().startswith("size=")]
    secs = 0.0
    for m in _PROG.finditer(text):
        secs = int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
    if p.returncode != 0 and not errors:
        errors = ["ffmpeg status %d" % p.returncode]
    return secs, (errors[0] if errors else None)


def title_of(path):
    try:
        tags = ID3(path)
    except Exception:
        return None
    frame = tags.get("TIT2")
    return str(frame) if frame else None


TITLES = {}                   # title -> seconds of its source's audio


def check_new_file(path, top, titles=None, want_title=True):
    titles = TITLES if titles is None else titles
    rel = q(os.path.relpath(path, top))
    secs, err = decode(path)
    if err:
        return "%s does not decode cleanly (%s)" % (rel, err[:80])
    if not want_title:
        return None
    t = title_of(path)
    if t not in titles:
        return "%s carries the title %r, no source's" % (rel, t)
    if abs(secs - titles[t]) > 1.0:
        return "%s plays %.1f s, its source %.1f s (a half file)" % (rel, secs, titles[t])
    return None


# ---------------------------------------------------------------- fixtures

def ffmpeg_gen(path, secs, rate="192k", sr=44100, ch=2, extra=()):
    expr = "0.3*sin(2*PI*440*t)+0.05*random(0)"
    if ch == 2:
        expr += "|0.3*sin(2*PI*554*t)+0.05*random(1)"
    p = sh(["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
            "aevalsrc=%s:s=%d:d=%s" % (expr, sr, secs), "-c:a", "libmp3lame", "-b:a", rate,
            "-map_metadata", "-1", "-id3v2_version", "0", *extra, path])
    if p.returncode:
        raise RuntimeError("ffmpeg could not make %s: %s" % (path, p.stderr.decode()[-300:]))
    return path


BASES = {}


def base(kind):
    """Tagless generated MP3s, made once."""
    if kind not in BASES:
        path = os.path.join(FIX, kind + ".mp3")
        if kind == "b4":
            ffmpeg_gen(path, 4)
        elif kind == "b10":
            ffmpeg_gen(path, 10)
        elif kind == "b20":
            ffmpeg_gen(path, 20)
        elif kind == "b20hq":
            ffmpeg_gen(path, 20, rate="320k", sr=48000)
        elif kind == "b3":
            ffmpeg_gen(path, 3)
        elif kind == "mp2":
            p = sh(["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=d=3",
                    "-c:a", "mp2", "-f", "mp2", path])
            assert p.returncode == 0, p.stderr
        elif kind == "lsf8k":
            ffmpeg_gen(path, 3, rate="16k", sr=8000, ch=1)
        elif kind == "wav":
            p = sh(["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=d=2",
                    "-f", "wav", path])
            assert p.returncode == 0, p.stderr
        BASES[kind] = path
    return BASES[kind]


SECS = {}


def seconds_of(kind):
    if kind not in SECS:
        SECS[kind] = decode(base(kind))[0]
    return SECS[kind]


def make_source(path, kind, title, cover=None, v1=True, extra_frames=()):
    shutil.copyfile(base(kind), path)
    tags = ID3()
    tags.add(TIT2(encoding=3, text=title))
    tags.add(TPE1(encoding=3, text="fault pass"))
    if cover is not None:
        # A MIME type FFmpeg does not know: the checks decode the audio, not
        # the picture (random bytes), which arrives byte for byte anyway.
        tags.add(APIC(encoding=0, mime="image/x-fault-pass", type=3, desc="cover", data=cover))
    for f in extra_frames:
        tags.add(f)
    tags.save(path, v2_version=3, v1=2 if v1 else 0)
    TITLES[title] = seconds_of(kind)
    return path


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def raw_id3(frames, version=3, flags=0, size=None, pad=64, footer=False, ext=None):
    """An ID3v2 tag from raw frames [(id, body)], any field as given."""
    body = b""
    if ext is not None:
        body += ext
    for fid, data in frames:
        if version == 2:
            body += fid + struct.pack(">I", len(data))[1:] + data
        elif version == 4:
            body += fid + syncsafe(len(data)) + b"\0\0" + data
        else:
            body += fid + struct.pack(">I", len(data)) + b"\0\0" + data
    body += b"\0" * pad
    n = len(body) if size is None else size
    head = b"ID3" + bytes([version, 0, flags]) + syncsafe(n)
    tail = (b"3DI" + bytes([version, 0, flags]) + syncsafe(n)) if footer else b""
    return head + body + tail


def text_frame(s):
    return b"\x00" + s.encode("latin-1")


def audio_only(kind="b3"):
    with open(base(kind), "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    return path


# ---------------------------------------------------------------- cases

class Case:
    def __init__(self, cat, name):
        self.cat, self.name = cat, name
        self.dir = os.path.join(WORK, "c", name)
        os.makedirs(self.dir)
        os.chmod(self.dir, 0o755)
        self.src = self.mk("src")
        self.cwd = self.mk("cwd")
        self.out = os.path.join(self.dir, "out")
        self.sources = []
        self.hashes = {}
        self.before = None
        self.allowed = []
        self.images = []
        self.writable = set()         # a copy-tags TARGET among the sources

    def mk(self, rel):
        p = os.path.join(self.dir, rel)
        os.makedirs(p, exist_ok=True)
        os.chmod(p, 0o755)
        return p

    def source(self, rel, kind="b10", **kw):
        path = os.path.join(self.src, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        make_source(path, kind, "T-%s-%s" % (self.name, rel), **kw)
        os.chmod(path, 0o644)
        self.sources.append(path)
        return path

    def seal(self, allowed=None, extra_sources=()):
        """Remembers the sources and everything outside the allowed folders."""
        self.allowed = [self.out] if allowed is None else allowed
        for p in list(self.sources) + list(extra_sources):
            if os.path.isfile(p) and not os.path.islink(p):
                self.hashes[p] = sha(p)
        self.before = snapshot(self.dir, self.outside_excluded())
        self.src_before = snapshot(self.src, [])

    def outside_excluded(self):
        # a loop device's image changes with every write to its file system
        return self.allowed + [self.src] + self.images

    def reseal_outside(self):
        self.before = snapshot(self.dir, self.outside_excluded())

    def mount_tmpfs(self, rel, opts):
        mp = self.mk(rel)
        p = sh(["mount", "-t", "tmpfs", "-o", opts, "tmpfs", mp])
        if p.returncode:
            raise RuntimeError("mount tmpfs: " + p.stderr.decode())
        MOUNTS.append((mp, None))
        os.chmod(mp, 0o755)
        return mp

    def mount_ext4(self, rel, kib):
        img = os.path.join(self.dir, rel + ".img")
        self.images.append(img)
        with open(img, "wb") as f:
            f.truncate(kib * 1024)
        p = sh(["mkfs.ext4", "-q", "-F", "-m", "0", img])
        if p.returncode:
            raise RuntimeError("mkfs.ext4: " + p.stderr.decode())
        dev = sh(["losetup", "-f", "--show", img]).stdout.decode().strip()
        if not dev:
            raise RuntimeError("losetup found no free loop device")
        mp = self.mk(rel)
        p = sh(["mount", dev, mp])
        if p.returncode:
            sh(["losetup", "-d", dev])
            raise RuntimeError("mount ext4: " + p.stderr.decode())
        MOUNTS.append((mp, dev))
        os.chmod(mp, 0o755)
        return mp

    def problems(self, check_parts=True, want_title=True, skip_lite=()):
        """The common checks; returns a list of what went wrong."""
        bad = []
        for p, h in self.hashes.items():
            try:
                if sha(p) != h:
                    bad.append("source changed: %s" % q(os.path.relpath(p, self.dir)))
            except OSError as e:
                bad.append("source gone: %s (%s)" % (q(os.path.relpath(p, self.dir)), e.strerror))
        if check_parts:
            for p in part_files(self.dir):
                bad.append("part file left: %s" % q(os.path.relpath(p, self.dir)))
        for p in lite_files(self.dir):
            if p in skip_lite:
                continue
            why = check_new_file(p, self.dir, want_title=want_title)
            if why:
                bad.append(why)
        if self.before is not None:
            bad += diff_snapshot(self.before, snapshot(self.dir, self.outside_excluded()), self.dir)
            bad += self.source_folder_problems()
        return bad

    def source_folder_problems(self):
        """The sources' folder: new files there only when it is the chosen
        folder (and then only new files); nothing removed, replaced or touched."""
        after = snapshot(self.src, [])
        beside = self.src in self.allowed
        bad = []
        for path in sorted(set(self.src_before) | set(after)):
            if path in self.writable:
                continue
            rel = q(os.path.relpath(path, self.dir))
            if path not in self.src_before:
                name = os.path.basename(path)
                if beside and (is_lite(name) or is_part(name)):
                    continue          # the lite files are checked, the part files too
                bad.append("written beside the sources: %s" % rel)
            elif path not in after:
                bad.append("removed from the sources' folder: %s" % rel)
            elif self.src_before[path] != after[path] and path not in self.hashes:
                bad.append("changed in the sources' folder: %s" % rel)
            elif self.src_before[path] != after[path] and sha(path) == self.hashes[path]:
                bad.append("a source's time or size record changed: %s" % rel)
        return bad

    def close(self):
        while MOUNTS and MOUNTS[-1][0].startswith(self.dir + "/"):
            mp, dev = MOUNTS.pop()
            if sh(["umount", mp]).returncode:
                sh(["umount", "-l", mp])
            if dev:
                sh(["losetup", "-d", dev])
        sh(["chmod", "-R", "u+rwX", self.dir])
        shutil.rmtree(self.dir, ignore_errors=True)


RESULTS = {"interruptions": [], "hostile inputs": [], "concurrency": []}
SKIPPED = []
ONLY = os.environ.get("FAULT_ONLY")   # a regular expression: run only matching cases


def case(cat, name, needs_root=False):
    def register(fn):
        CASES.append((cat, name, needs_root, fn))
        return fn
    return register


CASES = []


def verdict(problems):
    problems = [p for p in problems if p]
    return None if not problems else "; ".join(problems[:4]) + (" (+%d more)" % (len(problems) - 4)
                                                                  if len(problems) > 4 else "")


def conv(c, *args, jobs=1, out=True, extra=()):
    argv = [CLI, "convert"]
    if jobs:
        argv += ["--jobs", str(jobs)]
    if out:
        argv += ["--out", c.out]
    return argv + list(extra) + list(args)


def named(text, paths):
    """Whether a message names one of the files."""
    for p in paths:
        b = os.path.basename(p)
        if b and (b in text or q(b) in text):
            return True
    return False


def said(p):
    lines = [l for l in p.text().splitlines() if l.strip() and not l.startswith("[")]
    return q(lines[-1][:110]) if lines else ""


def failure_named(p, c, paths=None):
    if p.rc == 0:
        return None
    if not named(p.text(), paths if paths is not None else c.sources + [c.out]):
        return "%s without a message naming the file (last line: '%s')" % (p.status(), said(p))
    return None


def some_file(top, pred):
    def cond():
        for dirpath, dirs, files in os.walk(top):
            for n in files:
                if pred(n):
                    return True
        return False
    return cond


is_part = lambda n: n.startswith(".") and ".brimtavel-part" in n
is_lite = lambda n: n.endswith(".lite.mp3") and not n.startswith(".")


def part_at_least(top, size):
    def cond():
        for p in walk_files(top):
            if is_part(os.path.basename(p)):
                try:
                    if os.path.getsize(p) >= size:
                        return True
                except OSError:
                    pass
        return False
    return cond


def reading_stdin(pid):
    def cond():
        try:
            for t in os.listdir("/proc/%d/task" % pid):
                with open("/proc/%d/task/%s/syscall" % (pid, t)) as f:
                    fields = f.read().split()
                if len(fields) > 1 and fields[0] == "0" and int(fields[1], 16) == 0:
                    return True
        except (OSError, ValueError):
            pass
        return False
    return cond


def rerun_clears(c, argv, nobody=False):
    """The next run into the folder: ends 0, leaves no part file, every source
    converted exactly once."""
    p = run(argv, c.cwd, nobody=nobody)
    bad = []
    if p.rc != 0:
        bad.append("the next run: %s" % p.status())
    for f in part_files(c.dir):
        bad.append("part file left after the next run: %s" % q(os.path.relpath(f, c.dir)))
    bad += once_each(c, c.out)
    return bad


def once_each(c, top, sources=None):
    sources = c.sources if sources is None else sources
    want = {"T-%s-%s" % (c.name, os.path.relpath(s, c.src)): os.path.relpath(s, c.src) for s in sources}
    got = {}
    for f in lite_files(top):
        got.setdefault(title_of(f), []).append(f)
    bad = []
    for t in sorted(want):
        n = len(got.get(t, []))
        if n != 1:
            bad.append("%s converted %d times" % (q(want[t]), n))
    return bad


SIGS = {"INT": signal.SIGINT, "TERM": signal.SIGTERM, "HUP": signal.SIGHUP}

# ---------------------------------------------------------------- interruptions


def batch_case(name, n=6, kind="b10", sub=""):
    c = Case("interruptions", name)
    for i in range(n):
        c.source(os.path.join(sub, "s%d.mp3" % i), kind)
    return c


def signal_convert(name, sig, moment, keep_tree=False, to_source=False, twice=False):
    def body():
        c = batch_case(name)
        try:
            allowed = [c.src] if to_source else [c.out]
            c.seal(allowed)
            extra = ["--keep-tree"] if keep_tree else []
            watch = c.src if to_source else c.out
            if moment == "list":
                r, w = os.pipe()
                p = Proc([CLI, "convert", "--jobs", "1", "--out", c.out, "--files-from", "-"], c.cwd, stdin=r)
                os.close(r)
                os.write(w, "".join(s + "\n" for s in c.sources).encode())
                cond, what = reading_stdin(p.pid), "it waits for the rest of the list on standard input"
            else:
                argv = [CLI, "convert", "--jobs", "1"] + ([] if to_source else ["--out", c.out]) + extra + [c.src]
                p = Proc(argv, c.cwd)
                w = None
                if moment == "part":
                    cond, what = some_file(watch, is_part), "a part file appeared"
                else:
                    cond, what = some_file(watch, is_lite), "the first new file appeared"

            def inject():
                os.kill(p.pid, SIGS[sig])
                if twice:
                    os.kill(p.pid, signal.SIGCONT)
                    os.kill(p.pid, SIGS[sig])
            why = at_moment(p, cond, what, inject)
            p.wait()
            if w is not None:
                os.close(w)
            if why:
                return why
            bad = []
            if p.rc == -SIGS[sig] and moment == "list":
                bad.append("ended by SIG%s itself, not with exit status %d (a shell shows %d, a parent sees a death "
                           "by signal)" % (sig, 128 + SIGS[sig], 128 + SIGS[sig]))
            elif p.rc != 128 + SIGS[sig]:
                bad.append("%s, not %d" % (p.status(), 128 + SIGS[sig]))
            return verdict(bad + c.problems())
        finally:
            c.close()
    return body


for sig in ("INT", "TERM", "HUP"):
    for moment in ("list", "part", "lite"):
        case("interruptions", "convert SIG%s while %s" % (sig, {
            "list": "the list is read from a pipe", "part": "the first file converts",
            "lite": "the first new file is there"}[moment]))(signal_convert("cv-%s-%s" % (sig, moment), sig, moment))
case("interruptions", "convert SIGINT twice while the first file converts")(
    signal_convert("cv-int-twice", "INT", "part", twice=True))
case("interruptions", "convert --keep-tree SIGTERM while the first file converts")(
    signal_convert("cv-term-tree", "TERM", "part", keep_tree=True))
case("interruptions", "convert --to-source SIGINT while the first file converts")(
    signal_convert("cv-int-beside", "INT", "part", to_source=True))


@case("interruptions", "convert SIGPIPE: the reader of its output goes away")
def _():
    c = batch_case("cv-pipe")
    try:
        c.seal()
        r, w = os.pipe()
        p = Proc(conv(c, c.src), c.cwd, stdout=w)
        os.close(w)
        # Read the first line, then go away: the next line it writes meets a
        # closed pipe.
        got = b""
        while b"\n" not in got:
            chunk = os.read(r, 1)
            if not chunk:
                break
            got += chunk
        os.close(r)
        p.wait()
        bad = []
        if p.rc not in (141, 128 + 13):
            bad.append("%s, not 141" % p.status())
        return verdict(bad + c.problems())
    finally:
        c.close()


def kill_convert(name, moment):
    def body():
        c = batch_case(name)
        try:
            c.seal()
            argv = conv(c, c.src)
            p = Proc(argv, c.cwd)
            if moment == "part":
                cond = some_file(c.out, is_part)
            else:
                cond = lambda: some_file(c.out, is_lite)() and some_file(c.out, is_part)()
            why = at_moment(p, cond, "the moment", lambda: os.kill(p.pid, signal.SIGKILL))
            p.wait()
            if why:
                return why
            bad = [] if p.rc == -9 else ["%s, not killed" % p.status()]
            bad += c.problems(check_parts=False)
            bad += rerun_clears(c, argv)
            return verdict(bad)
        finally:
            c.close()
    return body


def tags_case(name, sig):
    def body():
        c = Case("interruptions", name)
        try:
            c.source("s0.mp3", "b4", cover=os.urandom(20 * 1024 * 1024))
            c.source("s1.mp3", "b4")
            c.seal()
            argv = conv(c, c.src)
            p = Proc(argv, c.cwd)
            # the audio of a 4 s source is some 50 KB: past 1 MB the tags are going in
            why = at_moment(p, part_at_least(c.out, 1024 * 1024), "the part file grew past its audio",
                            lambda: os.kill(p.pid, sig))
            p.wait()
            if why:
                return why
            if sig == signal.SIGKILL:
                bad = [] if p.rc == -9 else ["%s, not killed" % p.status()]
                return verdict(bad + c.problems(check_parts=False) + rerun_clears(c, argv))
            bad = [] if p.rc == 128 + sig else ["%s, not %d" % (p.status(), 128 + sig)]
            return verdict(bad + c.problems())
        finally:
            c.close()
    return body


case("interruptions", "convert SIGTERM while a 20 MB cover is written into the new file")(
    tags_case("cv-term-tags", signal.SIGTERM))
case("interruptions", "convert SIGKILL while a 20 MB cover is written, then run again")(
    tags_case("cv-kill-tags", signal.SIGKILL))


case("interruptions", "convert SIGKILL while the first file converts, then run again")(kill_convert("cv-kill-part", "part"))
case("interruptions", "convert SIGKILL while the second file converts, then run again")(kill_convert("cv-kill-lite", "lite"))

REF = {}


def transcode_size():
    """Size of a complete transcode of the 20 s source at V0, measured once."""
    if "t" not in REF:
        d = os.path.join(FIX, "ref")
        os.makedirs(d, exist_ok=True)
        src = make_source(os.path.join(d, "r.mp3"), "b20hq", "T-ref")
        p = sh([CLI, "transcode", "--bitrate", "0", src, os.path.join(d, "r.out.mp3")])
        REF["t"] = os.path.getsize(os.path.join(d, "r.out.mp3")) if p.returncode == 0 else 200000
    return REF["t"]


def signal_transcode(name, sig, moment):
    def body():
        transcode_size()
        c = Case("interruptions", name)
        try:
            src = c.source("t.mp3", "b20hq")
            os.makedirs(c.out)
            dst = os.path.join(c.out, "t.lite.mp3")
            c.seal()
            p = Proc([CLI, "transcode", "--bitrate", "0", src, dst], c.cwd)
            if moment == "start":
                cond, what = some_file(c.out, is_part), "the part file appeared"
            else:
                cond, what = part_at_least(c.out, transcode_size() * 6 // 10), "the part file reached 60 %"
            why = at_moment(p, cond, what, lambda: os.kill(p.pid, SIGS[sig]))
            p.wait()
            if why:
                return why
            bad = []
            if p.rc != 128 + SIGS[sig]:
                bad.append("%s, not %d" % (p.status(), 128 + SIGS[sig]))
            if os.path.lexists(dst):
                bad.append("OUTPUT is there after the cancel")
            return verdict(bad + c.problems())
        finally:
            c.close()
    return body


for sig in ("INT", "TERM", "HUP"):
    for moment in ("start", "late"):
        case("interruptions", "transcode SIG%s %s" % (sig, "as its part file appears" if moment == "start"
                                                       else "with 60 % written"))(
            signal_transcode("tc-%s-%s" % (sig, moment), sig, moment))


@case("interruptions", "transcode SIGKILL with 60 % written, then convert into the folder")
def _():
    transcode_size()
    c = Case("interruptions", "tc-kill")
    try:
        src = c.source("t.mp3", "b20hq")
        os.makedirs(c.out)
        dst = os.path.join(c.out, "t.lite.mp3")
        c.seal()
        p = Proc([CLI, "transcode", "--bitrate", "0", src, dst], c.cwd)
        why = at_moment(p, part_at_least(c.out, transcode_size() * 6 // 10), "60 % written",
                        lambda: os.kill(p.pid, signal.SIGKILL))
        p.wait()
        if why:
            return why
        bad = c.problems(check_parts=False)
        if not part_files(c.out):
            bad.append("could not set up: no part file after SIGKILL")
        return verdict(bad + rerun_clears(c, conv(c, src)))
    finally:
        c.close()


def full_disk_convert(name, fs):
    def body():
        c = Case("interruptions", name)
        try:
            for i, k in enumerate(["b4", "b20", "b4", "b20", "b20", "b4"]):
                c.source("s%d.mp3" % i, k)
            if fs == "tmpfs":
                mp = c.mount_tmpfs("disk", "size=700k")
            else:
                mp = c.mount_ext4("disk", 8192)
                # Leave about 700 KiB free.
                st = os.statvfs(mp)
                free = st.f_bavail * st.f_frsize
                with open(os.path.join(mp, "filler"), "wb") as f:
                    f.write(b"\0" * max(0, free - 700 * 1024))
            c.out = os.path.join(mp, "out")
            c.seal([c.out])
            p = run(conv(c, c.src, extra=["--rate", "128k"]), c.cwd)
            bad = []
            done = {title_of(f) for f in lite_files(c.out)}
            missing = [s for s in c.sources if "T-%s-%s" % (c.name, os.path.basename(s)) not in done]
            if not missing:
                bad.append("could not set up: every file fitted")
            if p.rc != 1:
                bad.append("%s, not 1" % p.status())
            for s in missing:
                if not named(p.text(), [s]):
                    bad.append("no message names %s" % os.path.basename(s))
            return verdict(bad + c.problems())
        finally:
            c.close()
    return body


case("interruptions", "convert onto a full tmpfs", True)(full_disk_convert("full-tmpfs", "tmpfs"))
case("interruptions", "convert onto a full ext4 image on a loop device", True)(full_disk_convert("full-ext4", "ext4"))


@case("interruptions", "transcode onto a full tmpfs", True)
def _():
    c = Case("interruptions", "full-tc")
    try:
        src = c.source("t.mp3", "b20hq")
        mp = c.mount_tmpfs("disk", "size=100k")
        c.out = mp
        c.seal([mp])
        dst = os.path.join(mp, "t.lite.mp3")
        p = run([CLI, "transcode", "--bitrate", "320000", src, dst], c.cwd)
        bad = [] if p.rc == 1 else ["%s, not 1" % p.status()]
        if os.path.lexists(dst):
            bad.append("OUTPUT is there")
        bad.append(failure_named(p, c, [src, dst]))
        return verdict(bad + c.problems())
    finally:
        c.close()


@case("interruptions", "convert onto a tmpfs with room for the audio, not for the cover", True)
def _():
    c = Case("interruptions", "full-cover")
    try:
        c.source("s.mp3", "b4", cover=os.urandom(600 * 1024))
        mp = c.mount_tmpfs("disk", "size=400k")
        c.out = os.path.join(mp, "out")
        c.seal([c.out])
        p = run(conv(c, c.src), c.cwd)
        bad = [] if p.rc == 1 else ["%s, not 1" % p.status()]
        bad.append(failure_named(p, c))
        return verdict(bad + c.problems())
    finally:
        c.close()


@case("interruptions", "convert --keep-tree onto a tmpfs out of inodes", True)
def _():
    c = Case("interruptions", "full-inodes")
    try:
        for i in range(3):
            c.source("a/b/s%d.mp3" % i, "b4")
        mp = c.mount_tmpfs("disk", "size=4m,nr_inodes=6")
        c.out = os.path.join(mp, "out")
        c.seal([c.out])
        p = run(conv(c, c.src, extra=["--keep-tree"]), c.cwd)
        bad = [] if p.rc == 1 else ["%s, not 1" % p.status()]
        bad.append(failure_named(p, c))
        return verdict(bad + c.problems())
    finally:
        c.close()


def fsize_case(name, cmd):
    def body():
        c = Case("interruptions", name)
        try:
            limit = 160 * 1024
            if cmd == "convert":
                for i, k in enumerate(["b4", "b20", "b4", "b20"]):
                    c.source("s%d.mp3" % i, k)
                c.seal()
                p = run(conv(c, c.src), c.cwd, rlimits=[(resource.RLIMIT_FSIZE, limit)])
                done = {title_of(f) for f in lite_files(c.out)}
                missing = [s for s in c.sources if "T-%s-%s" % (c.name, os.path.basename(s)) not in done]
            else:
                src = c.source("t.mp3", "b20hq")
                os.makedirs(c.out)
                dst = os.path.join(c.out, "t.lite.mp3")
                c.seal()
                p = run([CLI, "transcode", "--bitrate", "320000", src, dst], c.cwd,
                        rlimits=[(resource.RLIMIT_FSIZE, limit)])
                missing = [src] if not os.path.lexists(dst) else []
            bad = []
            if not missing:
                bad.append("could not set up: nothing crossed the limit")
            if p.rc != 1:
                bad.append("%s, not 1" % p.status())
            for s in missing:
                if not named(p.text(), [s, os.path.join(c.out, "t.lite.mp3")]):
                    bad.append("no message names %s (last line: '%s')" % (os.path.basename(s), said(p)))
            return verdict(bad + c.problems())
        finally:
            c.close()
    return body


case("interruptions", "convert under ulimit -f 160 (KiB)")(fsize_case("fsize-cv", "convert"))
case("interruptions", "transcode under ulimit -f 160 (KiB)")(fsize_case("fsize-tc", "transcode"))

COVER = {}


def big_cover():
    if "c" not in COVER:
        COVER["c"] = b"\xff\xd8\xff\xe0" + os.urandom(50 * 1024 * 1024)
    return COVER["c"]


def memory_case(name, cmd, kib):
    def body():
        c = Case("interruptions", name)
        try:
            src = c.source("big.mp3", "b4", cover=big_cover())
            os.makedirs(c.out)
            tgt = None
            if cmd == "copy-tags":
                tgt = write(os.path.join(c.out, "target.mp3"), audio_only("b4"))
            c.seal()
            lim = [(resource.RLIMIT_AS, kib * 1024)]
            if cmd == "convert":
                p = run(conv(c, c.src), c.cwd, rlimits=lim)
            elif cmd == "transcode":
                p = run([CLI, "transcode", "--bitrate", "128000", src, os.path.join(c.out, "big.lite.mp3")],
                        c.cwd, rlimits=lim)
            else:
                p = run([CLI, "copy-tags", src, tgt], c.cwd, rlimits=lim)
            bad = []
            if p.hung or p.rc < 0 or p.rc >= 128:
                bad.append(p.status())
            elif p.rc not in (0, 1):
                bad.append("%s, not 0 or 1" % p.status())
            bad.append(failure_named(p, c, [src, os.path.join(c.out, "big.lite.mp3"), tgt or src]))
            if cmd == "transcode" and p.rc == 0:
                # transcode writes no tags: the new file must play whole.
                secs, err = decode(os.path.join(c.out, "big.lite.mp3"))
                if err or abs(secs - seconds_of("b4")) > 1.0:
                    bad.append("OUTPUT is not whole (%s)" % (err or "%.1f s" % secs))
                os.rename(os.path.join(c.out, "big.lite.mp3"), os.path.join(c.out, "big.transcoded"))
            if cmd == "convert" and p.rc == 0:
                f = lite_files(c.out)
                if f and ID3(f[0]).get("APIC:cover") is None:
                    bad.append("the new file lost its cover")
            if tgt:
                secs, err = decode(tgt)
                if err or abs(secs - seconds_of("b4")) > 1.0:
                    bad.append("the target no longer plays whole (%s)" % (err or "%.1f s" % secs))
                if p.rc == 0 and title_of(tgt) != "T-%s-big.mp3" % c.name:
                    bad.append("exit status 0 but the target has no tags")
            return verdict(bad + c.problems())
        finally:
            c.close()
    return body


case("interruptions", "convert a 50 MB cover under ulimit -v 400000")(memory_case("mem-cv", "convert", 400000))
case("interruptions", "transcode a 50 MB cover under ulimit -v 400000")(memory_case("mem-tc", "transcode", 400000))
case("interruptions", "copy-tags a 50 MB cover under ulimit -v 400000")(memory_case("mem-ct", "copy-tags", 400000))
case("interruptions", "convert a 50 MB cover under ulimit -v 300000")(memory_case("mem-cv-tight", "convert", 300000))


def nobody_out(c):
    os.makedirs(c.out)
    os.chown(c.out, 65534, 65534)


@case("interruptions", "convert: the output folder made read-only as the second file converts (as nobody)", True)
def _():
    c = batch_case("ro-mid")
    try:
        nobody_out(c)
        c.seal()
        argv = conv(c, c.src)
        p = Proc(argv, c.cwd, nobody=True)
        # While the second file converts: its part file can then be removed
        # by no one until the folder is writable again.
        both = lambda: some_file(c.out, is_lite)() and some_file(c.out, is_part)()
        why = at_moment(p, both, "the second file converted", lambda: os.chmod(c.out, 0o555))
        p.wait()
        if why:
            return why
        bad = [] if p.rc == 1 else ["%s, not 1" % p.status()]
        bad.append(failure_named(p, c))
        # A part file in a folder nobody may write cannot be removed by
        # anyone: the next run, once the folder is writable again, must.
        bad += c.problems(check_parts=False)
        os.chmod(c.out, 0o755)
        bad += rerun_clears(c, argv, nobody=True)
        return verdict(bad)
    finally:
        c.close()


@case("interruptions", "transcode: the output folder made read-only as the part file appears (as nobody)", True)
def _():
    c = Case("interruptions", "ro-tc")
    try:
        src = c.source("t.mp3", "b20hq")
        nobody_out(c)
        dst = os.path.join(c.out, "t.lite.mp3")
        c.seal()
        p = Proc([CLI, "transcode", "--bitrate", "0", src, dst], c.cwd, nobody=True)
        why = at_moment(p, some_file(c.out, is_part), "the part file appeared", lambda: os.chmod(c.out, 0o555))
        p.wait()
        if why:
            return why
        bad = [] if p.rc == 1 else ["%s, not 1" % p.status()]
        bad.append(failure_named(p, c, [src, dst]))
        if os.path.lexists(dst):
            bad.append("OUTPUT is there")
        bad += c.problems(check_parts=False)
        os.chmod(c.out, 0o755)
        bad += rerun_clears(c, conv(c, src), nobody=True)
        return verdict(bad)
    finally:
        c.close()


@case("interruptions", "convert into a read-only output folder (as nobody)", True)
def _():
    c = batch_case("ro-start", n=2, kind="b4")
    try:
        nobody_out(c)
        os.chmod(c.out, 0o555)
        c.seal()
        p = run(conv(c, c.src), c.cwd, nobody=True)
        bad = [] if p.rc == 1 else ["%s, not 1" % p.status()]
        bad.append(failure_named(p, c, [c.out] + c.sources))
        return verdict(bad + c.problems())
    finally:
        c.close()


@case("interruptions", "convert --to-source with the sources' folder read-only (as nobody)", True)
def _():
    c = batch_case("ro-beside", n=2, kind="b4")
    try:
        os.chmod(c.src, 0o555)
        c.seal([c.src])
        p = run([CLI, "convert", c.src], c.cwd, nobody=True)
        bad = [] if p.rc == 1 else ["%s, not 1" % p.status()]
        bad.append(failure_named(p, c, [c.src] + c.sources))
        return verdict(bad + c.problems())
    finally:
        c.close()


def swap_case(name, how, keep_tree=False, moment="lite"):
    def body():
        c = batch_case(name)
        try:
            moved = os.path.join(c.dir, "out.moved")
            elsewhere = c.mk("elsewhere")
            os.makedirs(c.out)
            c.seal([c.out, moved, elsewhere])
            argv = conv(c, c.src, extra=["--keep-tree"] if keep_tree else [])
            p = Proc(argv, c.cwd)

            def inject():
                os.rename(c.out, moved)
                if how == "link":
                    os.symlink(elsewhere, c.out)
                elif how == "newdir":
                    os.mkdir(c.out)
                # what the swap put there is no write of the run's
                c.reseal_outside()
            cond = some_file(c.out, is_lite if moment == "lite" else is_part)
            why = at_moment(p, cond, "the first new file appeared" if moment == "lite" else "a part file appeared",
                            inject)
            p.wait()
            if why:
                return why
            bad = []
            if p.rc not in (0, 1):
                bad.append(p.status())
            bad.append(failure_named(p, c))
            if how == "link":
                for f in walk_files(elsewhere):
                    bad.append("written through the swapped-in link: %s" % q(os.path.relpath(f, c.dir)))
            bad += c.problems()
            return verdict(bad)
        finally:
            c.close()
    return body


case("interruptions", "convert: the output folder renamed mid-batch")(swap_case("swap-rename", "rename", moment="part"))
case("interruptions", "convert: the output folder renamed and made anew mid-batch")(swap_case("swap-newdir", "newdir", moment="part"))
case("interruptions", "convert: the output folder replaced by a link mid-batch")(swap_case("swap-link", "link"))
case("interruptions", "convert --keep-tree: the output folder replaced by a link mid-batch")(
    swap_case("swap-link-tree", "link", keep_tree=True))


@case("interruptions", "transcode: OUTPUT's folder replaced by a link while it converts")
def _():
    c = Case("interruptions", "swap-tc")
    try:
        src = c.source("t.mp3", "b20hq")
        moved = os.path.join(c.dir, "out.moved")
        elsewhere = c.mk("elsewhere")
        os.makedirs(c.out)
        c.seal([c.out, moved, elsewhere])
        dst = os.path.join(c.out, "t.lite.mp3")
        p = Proc([CLI, "transcode", "--bitrate", "0", src, dst], c.cwd)

        def inject():
            os.rename(c.out, moved)
            os.symlink(elsewhere, c.out)
            c.reseal_outside()
        why = at_moment(p, some_file(c.out, is_part), "the part file appeared", inject)
        p.wait()
        if why:
            return why
        bad = [] if p.rc in (0, 1) else [p.status()]
        bad.append(failure_named(p, c, [src, dst]))
        for f in walk_files(elsewhere):
            bad.append("written through the swapped-in link: %s" % q(os.path.relpath(f, c.dir)))
        # A transcode's OUTPUT carries no tags: it has to decode cleanly.
        return verdict(bad + c.problems(want_title=False))
    finally:
        c.close()


def tree_dir(c, src_dir):
    return os.path.join(c.out, "ResizedFiles", src_dir.lstrip("/"))


def plant_case(name, where):
    def body():
        c = batch_case(name, n=3, kind="b4", sub="A")
        try:
            victim = c.mk("victim")
            keep = write(os.path.join(victim, "keep.txt"), b"not yours\n")
            extra = []
            if where in ("top", "deep"):
                extra = ["--keep-tree"]
                if where == "top":
                    os.makedirs(c.out)
                    os.symlink(victim, os.path.join(c.out, "ResizedFiles"))
                else:
                    leaf = tree_dir(c, os.path.join(c.src, "A"))
                    os.makedirs(os.path.dirname(leaf))
                    os.symlink(victim, leaf)
            else:
                os.makedirs(c.out)
                target = os.path.join(victim, "new.mp3") if where == "dangling" else keep
                os.symlink(target, os.path.join(c.out, "s0.lite.mp3"))
            c.seal([c.out, victim])
            planted = os.path.join(c.out, "s0.lite.mp3")
            p = run(conv(c, c.src, extra=extra), c.cwd)
            bad = []
            if where in ("dangling", "file") and not (os.path.islink(planted) and os.readlink(planted) == target):
                bad.append("the planted link at s0.lite.mp3 was replaced")
            if p.rc not in (0, 1):
                bad.append(p.status())
            bad.append(failure_named(p, c))
            if p.rc == 0 and len(lite_files(c.out)) < 3:
                bad.append("exit status 0 but %d of 3 new files" % len(lite_files(c.out)))
            listed = sorted(os.listdir(victim))
            if listed != ["keep.txt"]:
                bad.append("written into the link's target: %s" % ", ".join(q(n) for n in listed if n != "keep.txt"))
            if sha(keep) != hashlib.sha256(b"not yours\n").hexdigest():
                bad.append("the link's target file was overwritten")
            return verdict(bad + c.problems())
        finally:
            c.close()
    return body


case("interruptions", "convert --keep-tree: ResizedFiles planted as a link to another folder")(plant_case("plant-top", "top"))
case("interruptions", "convert --keep-tree: the sources' tree folder planted as a link")(plant_case("plant-deep", "deep"))
case("interruptions", "convert: a dangling link planted at a new file's name")(plant_case("plant-dangling", "dangling"))
case("interruptions", "convert: a link to a file planted at a new file's name")(plant_case("plant-file", "file"))


@case("interruptions", "convert --keep-tree: a link planted mid-batch for the next folder")
def _():
    c = Case("interruptions", "plant-mid")
    try:
        for sub in ("A", "B"):
            for i in range(3):
                c.source("%s/s%d.mp3" % (sub, i), "b4")
        victim = c.mk("victim")
        c.seal([c.out, victim])
        p = Proc(conv(c, os.path.join(c.src, "A"), os.path.join(c.src, "B"), extra=["--keep-tree"]), c.cwd)
        leaf_b = tree_dir(c, os.path.join(c.src, "B"))

        def inject():
            if os.path.isdir(leaf_b) and not os.path.islink(leaf_b):
                os.rmdir(leaf_b)          # made ahead of time, still empty
            os.symlink(victim, leaf_b)
            c.reseal_outside()
        why = at_moment(p, some_file(c.out, is_lite), "the first new file appeared", inject)
        p.wait()
        if why:
            return why
        bad = [] if p.rc in (0, 1) else [p.status()]
        bad.append(failure_named(p, c))
        for f in walk_files(victim):
            bad.append("written through the planted link: %s" % q(os.path.relpath(f, c.dir)))
        return verdict(bad + c.problems())
    finally:
        c.close()


@case("interruptions", "transcode: OUTPUT is a dangling link")
def _():
    c = Case("interruptions", "plant-tc")
    try:
        src = c.source("t.mp3", "b4")
        victim = c.mk("victim")
        os.makedirs(c.out)
        dst = os.path.join(c.out, "t.lite.mp3")
        os.symlink(os.path.join(victim, "x.mp3"), dst)
        c.seal([c.out, victim])
        p = run([CLI, "transcode", "--bitrate", "128000", src, dst], c.cwd)
        bad = [] if p.rc in (1, 2) else ["%s, not refused" % p.status()]
        bad.append(failure_named(p, c, [dst]))
        if os.listdir(victim):
            bad.append("written through the link")
        if not os.path.islink(dst):
            bad.append("the link was replaced")
        return verdict(bad + c.problems())
    finally:
        c.close()

# ---------------------------------------------------------------- hostile inputs


def cut(path, n):
    with open(path, "r+b") as f:
        f.truncate(n)
    return path


def xing_patch(data, frames=None, nbytes=None):
    i = data.find(b"Info")
    if i < 0:
        i = data.find(b"Xing")
    flags = struct.unpack(">I", data[i + 4:i + 8])[0]
    b = bytearray(data)
    at = i + 8
    if flags & 1:
        if frames is not None:
            b[at:at + 4] = struct.pack(">I", frames)
        at += 4
    if flags & 2 and nbytes is not None:
        b[at:at + 4] = struct.pack(">I", nbytes)
    return bytes(b)


def fx_valid(c, name, kind="b4", **kw):
    return c.source(name, kind, **kw)


def fx_trunc_half(c):
    p = c.source("h-trunc.mp3", "b10")
    cut(p, os.path.getsize(p) // 2 + 7)
    # a new file of it holds what is left
    TITLES["T-%s-h-trunc.mp3" % c.name] = decode(p)[0]
    return p


def fx_trunc_tag(c):
    p = c.source("h-trunctag.mp3", "b4", cover=os.urandom(5000))
    return cut(p, 300)


def fx_zero(c):
    return write(os.path.join(c.src, "h-zero.mp3"), b"")


def fx_random(c):
    return write(os.path.join(c.src, "h-random.mp3"), random.Random(7).randbytes(65536))


def fx_fifo(c):
    p = os.path.join(c.src, "h-fifo.mp3")
    os.mkfifo(p)
    return p


def fx_dir(c):
    d = os.path.join(c.src, "h-dir.mp3")
    os.makedirs(d)
    c.source("h-dir.mp3/inner.mp3", "b4")
    return d


def fx_newline(c):
    return c.source("h-new\nline.mp3", "b4")


def fx_control(c):
    return c.source("h-ctl\t\x01\x1b[31mred.mp3", "b4")


def fx_long(n):
    def f(c):
        stem = "h-long" + "x" * (n - len("h-long") - 4)
        return c.source(stem + ".mp3", "b4")
    return f


def fx_nonutf8(c):
    p = os.fsdecode(os.path.join(os.fsencode(c.src), b"h-nonutf8-\xff\xfe\xc3.mp3"))
    make_source(p, "b4", "T-%s-nonutf8" % c.name)
    c.sources.append(p)
    return p


def fx_id3_past_end(c):
    data = audio_only("b4")
    tag = raw_id3([(b"TIT2", text_frame("T-%s-past" % c.name))], size=len(data) * 3)
    TITLES["T-%s-past" % c.name] = seconds_of("b4")
    return c.remember(write(os.path.join(c.src, "h-id3past.mp3"), tag + data))


def fx_xing(frames=None, nbytes=None, label="xing"):
    def f(c):
        p = c.source("h-%s.mp3" % label, "b4")
        with open(p, "rb") as fh:
            data = fh.read()
        return write(p, xing_patch(data, frames, nbytes))
    return f


def fx_big_txxx(c):
    return c.source("h-bigtxxx.mp3", "b4", extra_frames=[TXXX(encoding=3, desc="big", text="x" * 8_000_000)])


def fx_many_frames(c):
    return c.source("h-many.mp3", "b4", extra_frames=[TXXX(encoding=3, desc="d%d" % i, text="v") for i in range(5000)])


def raw_fixture(label, frames_fn, **kw):
    def f(c):
        title = "T-%s-%s" % (c.name, label)
        TITLES[title] = seconds_of("b4")
        tag = raw_id3(frames_fn(title), **kw)
        return c.remember(write(os.path.join(c.src, "h-%s.mp3" % label), tag + audio_only("b4")))
    return f


def fx_frame_past_tag(c):
    title = "T-%s-framepast" % c.name
    TITLES[title] = seconds_of("b4")
    tag = bytearray(raw_id3([(b"TIT2", text_frame(title)), (b"TPE1", text_frame("x"))]))
    i = tag.find(b"TPE1")
    tag[i + 4:i + 8] = struct.pack(">I", 0x7FFFFFF0)
    return c.remember(write(os.path.join(c.src, "h-framepast.mp3"), bytes(tag) + audio_only("b4")))


def fx_ctoc_loop(c):
    return c.source("h-ctoc.mp3", "b4", extra_frames=[
        CTOC(element_id="toc", flags=CTOCFlags.TOP_LEVEL | CTOCFlags.ORDERED, child_element_ids=["toc", "ch0"],
             sub_frames=[TIT2(encoding=3, text="loop")]),
        CHAP(element_id="ch0", start_time=0, end_time=1000, start_offset=0xFFFFFFFF, end_offset=0xFFFFFFFF,
             sub_frames=[TIT2(encoding=3, text="c")])])


def fx_ape(c):
    p = c.source("h-ape.mp3", "b4", v1=False)
    with open(p, "ab") as f:
        f.write(b"LYRICSBEGIN" + b"junk" * 10 + b"000055LYRICS200")
        f.write(b"APETAGEX" + struct.pack("<IIII", 2000, 0x7FFFFFFF, 1, 0) + b"\0" * 8)
        f.write(b"TAG" + b"\xff" * 125)
    return p


def fx_kind(label, kind, tagged=True):
    def f(c):
        if tagged:
            return c.source("h-%s.mp3" % label, kind)
        return c.remember(write(os.path.join(c.src, "h-%s.mp3" % label), audio_only(kind)))
    return f


def fx_sparse(c):
    p = os.path.join(c.src, "h-sparse.mp3")
    with open(p, "wb") as f:
        f.truncate(256 * 1024 * 1024)
    return p


def fx_link(target_fn, label):
    def f(c):
        p = os.path.join(c.src, "h-%s.mp3" % label)
        os.symlink(target_fn(c, p), p)
        return p
    return f


def fx_dotdot(c):
    c.source("other/sub/keep.mp3", "b4")
    c.source("other/a.mp3", "b4")
    c.source("dir/a.mp3", "b4")
    os.symlink(os.path.join(c.src, "other", "sub"), os.path.join(c.src, "dir", "link"))
    return os.path.join(c.src, "dir", "link", "..", "a.mp3")


def remember(self, path):
    self.sources.append(path)
    return path


Case.remember = remember


def hostile(name, fixture, cmd, expect=None, needle=None, rc_in=None, want_title=True):
    """cmd: info, plan, convert, transcode, ct-src (tags from it), ct-dst (tags onto it)."""
    def body():
        c = Case("hostile inputs", "h%03d" % len(RESULTS["hostile inputs"]))
        try:
            path = fixture(c)
            good = None
            if cmd in ("ct-src", "ct-dst"):
                good = os.path.join(c.dir, "good")
                os.makedirs(good)
                if cmd == "ct-src":
                    tgt = write(os.path.join(good, "target.mp3"), audio_only("b4"))
                else:
                    src = make_source(os.path.join(good, "tagsource.mp3"), "b4", "T-%s-good" % c.name)
                    c.sources.append(src)
            c.seal([c.out] + ([good] if good else []))
            if cmd == "ct-dst":
                # the hostile file is the target here, which copy-tags may write
                c.hashes.pop(path, None)
                c.writable.add(path)
            if cmd == "info":
                argv = [CLI, "info", path]
            elif cmd == "plan":
                argv = [CLI, "plan", "--json", "--out", c.out, path]
            elif cmd == "convert":
                argv = [CLI, "convert", "--out", c.out, path]
            elif cmd == "transcode":
                os.makedirs(c.out)
                argv = [CLI, "transcode", "--bitrate", "128000", path, os.path.join(c.out, "o.mp3")]
            elif cmd == "ct-src":
                argv = [CLI, "copy-tags", path, tgt]
            else:
                argv = [CLI, "copy-tags", src, path]
            p = run(argv, c.cwd)
            bad = []
            if p.hung or p.rc < 0 or p.rc >= 128:
                bad.append(p.status())
            elif rc_in is not None and p.rc not in rc_in:
                bad.append("%s, not %s" % (p.status(), " or ".join(map(str, rc_in))))
            elif p.rc != 0:
                text = p.text()
                n = needle or "h-"
                if n not in text and q(n) not in text:
                    bad.append("%s without a message naming %s" % (p.status(), q(n)))
            if cmd == "plan" and os.path.lexists(c.out):
                bad.append("plan created the output folder")
            if cmd == "transcode" and os.path.exists(os.path.join(c.out, "o.mp3")):
                secs, err = decode(os.path.join(c.out, "o.mp3"))
                if err:
                    bad.append("OUTPUT does not decode cleanly (%s)" % err[:80])
                if p.rc != 0:
                    bad.append("%s but OUTPUT is there" % p.status())
            if cmd == "ct-src":
                secs, err = decode(tgt)
                if err or abs(secs - seconds_of("b4")) > 1.0:
                    bad.append("the target no longer plays whole (%s)" % (err or "%.1f s" % secs))
            if expect:
                bad.append(expect(c, p, path))
            bad += c.problems(want_title=want_title)
            return verdict(bad)
        finally:
            c.close()
    case("hostile inputs", name)(body)


def expect_not_valid(c, p, path):
    if p.rc == 0:
        return "exit status 0 for a file that is no MP3 audio"
    return None


def expect_converted(c, p, path):
    if p.rc != 0:
        return "%s for a file that should convert (%s)" % (p.status(), p.text().strip().splitlines()[-1:])
    if len(lite_files(c.out)) != 1:
        return "%d new files, not 1" % len(lite_files(c.out))
    return None


def expect_too_long(c, p, path):
    if p.rc != 1 or "cannot be named" not in p.text():
        return "%s without saying the new name does not fit" % p.status()
    return None


def expect_usage(c, p, path):
    return None if p.rc == 2 else "%s, not 2 (wrong usage)" % p.status()


for cmd in ("info", "plan", "convert", "transcode"):
    hostile("truncated in the middle of a frame: " + cmd, fx_trunc_half, cmd)
for cmd in ("info", "convert", "ct-src"):
    hostile("cut short inside its ID3v2 tag: " + cmd, fx_trunc_tag, cmd)
for cmd in ("info", "plan", "convert", "transcode", "ct-src", "ct-dst"):
    hostile("zero bytes: " + cmd, fx_zero, cmd,
            expect=expect_not_valid if cmd in ("info", "convert", "transcode") else None)
for cmd in ("info", "convert", "transcode", "ct-dst"):
    hostile("random bytes named .mp3: " + cmd, fx_random, cmd,
            expect=expect_not_valid if cmd in ("info", "convert", "transcode") else None)
for cmd in ("info", "plan", "convert", "transcode", "ct-src", "ct-dst"):
    hostile("a FIFO named .mp3: " + cmd, fx_fifo, cmd, expect=expect_not_valid if cmd != "plan" else None)
for cmd in ("info", "convert", "transcode", "ct-src", "ct-dst"):
    hostile("a folder named x.mp3: " + cmd, fx_dir, cmd, expect=expect_not_valid if cmd != "info" else None)
for cmd in ("plan", "convert", "transcode"):
    hostile("a newline in the name: " + cmd, fx_newline, cmd,
            expect=expect_converted if cmd == "convert" else None)
for cmd in ("plan", "convert", "info"):
    hostile("tab, ^A and an escape sequence in the name: " + cmd, fx_control, cmd,
            expect=expect_converted if cmd == "convert" else None)
hostile("a 250-byte name (a 255-byte new name): convert", fx_long(250), "convert", expect=expect_converted)
for cmd in ("plan", "convert"):
    hostile("a 251-byte name (no room for .lite.mp3): " + cmd, fx_long(251), cmd, expect=expect_too_long)
for cmd in ("plan", "convert", "info", "transcode"):
    hostile("bytes that are not UTF-8 in the name: " + cmd, fx_nonutf8, cmd,
            expect=expect_converted if cmd == "convert" else None)
for cmd in ("info", "plan", "convert", "ct-src"):
    hostile("an ID3v2 size past the end of the file: " + cmd, fx_id3_past_end, cmd)
for cmd in ("info", "plan", "convert"):
    hostile("a Xing header claiming 100 000 000 frames: " + cmd, fx_xing(frames=100_000_000, label="xinghuge"), cmd)
hostile("a Xing header claiming 1 frame: convert", fx_xing(frames=1, label="xingone"), "convert",
        expect=expect_converted)
hostile("a Xing byte count past the end: plan", fx_xing(nbytes=0x7FFFFFFF, label="xingbytes"), "plan")
for cmd in ("convert", "ct-src"):
    hostile("an 8 MB TXXX frame: " + cmd, fx_big_txxx, cmd)
for cmd in ("info", "convert"):
    hostile("5000 TXXX frames: " + cmd, fx_many_frames, cmd)
for cmd in ("info", "convert", "ct-src"):
    hostile("a frame size past the tag's end: " + cmd, fx_frame_past_tag, cmd)
odd = [
    ("zero-size frame", "zeroframe", lambda t: [(b"TIT2", text_frame(t)), (b"TPE2", b""), (b"TALB", text_frame("a"))], {}),
    ("a frame ID of NUL and control bytes", "badid", lambda t: [(b"TIT2", text_frame(t)), (b"\x00\x01ab", b"xyz")], {}),
    ("the unsynchronisation flag with FF 00 pairs", "unsync",
     lambda t: [(b"TIT2", text_frame(t)), (b"TXXX", b"\x00d\x00\xff\x00\xff\x00\xe0")], {"flags": 0x80}),
    ("ID3v2.4 with a footer", "footer", lambda t: [(b"TIT2", text_frame(t))], {"version": 4, "footer": True, "flags": 0x10, "pad": 0}),
    ("an extended header of size 0x7FFFFFFF", "exthdr", lambda t: [(b"TIT2", text_frame(t))],
     {"flags": 0x40, "ext": struct.pack(">IHI", 0x7FFFFFFF, 0, 0)}),
    ("ID3v2.2 with a PIC frame", "v22", lambda t: [(b"TT2", text_frame(t)), (b"PIC", b"\x00XYZ\x03\x00" + b"\xff" * 300)], {"version": 2}),
    ("ID3v2 version 5", "v25", lambda t: [(b"TIT2", text_frame(t))], {"version": 5}),
]
for label, key, frames, kw in odd:
    for cmd in ("info", "convert"):
        hostile("ID3v2 %s: %s" % (label, cmd), raw_fixture(key, frames, **kw), cmd,
                want_title=key not in ("v25", "v22", "exthdr", "badid"))
for cmd in ("info", "convert"):
    hostile("a table of contents that contains itself: " + cmd, fx_ctoc_loop, cmd)
hostile("an APE tag and Lyrics3 that lie about their size: convert", fx_ape, "convert")
hostile("MPEG-1 Layer II named .mp3: convert", fx_kind("mp2", "mp2", tagged=False), "convert", want_title=False)
hostile("MPEG-2 at 8 kHz mono: convert", fx_kind("lsf8k", "lsf8k", tagged=False), "convert",
        expect=expect_converted, want_title=False)
for cmd in ("info", "convert"):
    hostile("a WAV file named .mp3: " + cmd, fx_kind("wav", "wav", tagged=False), cmd, expect=expect_not_valid)
for cmd in ("info", "plan"):
    hostile("256 MB of sparse zeros: " + cmd, fx_sparse, cmd, expect=expect_not_valid if cmd == "info" else None)
for cmd in ("info", "plan", "convert", "transcode", "ct-src"):
    hostile("a link to /dev/zero named .mp3: " + cmd, fx_link(lambda c, p: "/dev/zero", "devzero"), cmd,
            expect=expect_not_valid if cmd != "plan" else None)
for cmd in ("info", "convert"):
    hostile("a link to itself: " + cmd, fx_link(lambda c, p: p, "loop"), cmd, expect=expect_not_valid)
hostile("a dangling link: convert", fx_link(lambda c, p: p + ".gone", "dangling"), "convert", expect=expect_not_valid)


def expect_dotdot(c, p, path):
    files = lite_files(c.out)
    want = "T-%s-other/a.mp3" % c.name
    got = [title_of(f) for f in files]
    if got != [want]:
        return "dir/link/../a.mp3 gave %s, not other/a.mp3's" % (got or "no file")
    return None


def expect_dotdot_plan(c, p, path):
    try:
        row = json.loads(p.text().splitlines()[0])
    except (ValueError, IndexError):
        return "no plan row"
    if row.get("path") != os.path.realpath(path):
        return "planned %s, not the file the path opens" % q(os.path.relpath(row.get("path", "?"), c.dir))
    return None


hostile("dir/link/../a.mp3 after a link: convert", fx_dotdot, "convert", expect=expect_dotdot)
hostile("dir/link/../a.mp3 after a link: plan", fx_dotdot, "plan", expect=expect_dotdot_plan)


@case("hostile inputs", "a file named -h-dash.mp3 given bare: convert")
def _():
    c = Case("hostile inputs", "dash")
    try:
        c.source("-h-dash.mp3", "b4")
        c.seal()
        p = run([CLI, "convert", "--out", c.out, "-h-dash.mp3"], c.src)
        bad = []
        if p.hung or p.rc < 0 or p.rc >= 128:
            bad.append(p.status())
        elif p.rc == 0 and len(lite_files(c.out)) != 1:
            bad.append("exit status 0 but no new file")
        elif p.rc not in (0, 2):
            bad.append("%s, not 0 or 2" % p.status())
        elif p.rc == 2 and "-h-dash" not in p.text():
            bad.append("wrong usage without naming -h-dash.mp3")
        return verdict(bad + c.problems())
    finally:
        c.close()


def self_tags(label, second):
    @case("hostile inputs", "copy-tags A onto %s" % label)
    def _():
        c = Case("hostile inputs", "self-" + re.sub(r"[^a-z]+", "-", label))
        try:
            a = c.source("a.mp3", "b4")
            b = second(c, a)
            c.seal()
            p = run([CLI, "copy-tags", a, b], c.cwd)
            bad = [] if p.rc == 2 else ["%s, not 2 (refused)" % p.status()]
            if p.rc == 2 and "a.mp3" not in p.text() and os.path.basename(b) not in p.text():
                bad.append("the refusal names no file")
            return verdict(bad + c.problems())
        finally:
            c.close()


self_tags("A itself", lambda c, a: a)
self_tags("a hard link to A", lambda c, a: (os.link(a, a + ".hard.mp3"), a + ".hard.mp3")[1])
self_tags("a symbolic link to A", lambda c, a: (os.symlink(a, a + ".sym.mp3"), a + ".sym.mp3")[1])
self_tags("A through dir/..", lambda c, a: (os.makedirs(os.path.join(c.src, "d")), os.path.join(c.src, "d", "..", "a.mp3"))[1])


def simple(name, argv_fn, rc_in, needle, setup=None, nobody=False):
    @case("hostile inputs", name, needs_root=nobody)
    def _():
        c = Case("hostile inputs", "s" + hashlib.md5(name.encode()).hexdigest()[:8])
        try:
            a = c.source("a.mp3", "b4")
            if setup:
                setup(c, a)
            c.seal()
            p = run(argv_fn(c, a), c.cwd, nobody=nobody)
            bad = []
            if p.hung or p.rc < 0 or p.rc >= 128:
                bad.append(p.status())
            elif p.rc not in rc_in:
                bad.append("%s, not %s" % (p.status(), " or ".join(map(str, rc_in))))
            elif p.rc != 0 and needle and needle not in p.text():
                bad.append("%s without a message naming %s" % (p.status(), q(needle)))
            return verdict(bad + c.problems())
        finally:
            c.close()


simple("transcode A A", lambda c, a: [CLI, "transcode", "--bitrate", "128000", a, a], (1, 2), "a.mp3")
simple("transcode A onto a link to A", lambda c, a: [CLI, "transcode", "--bitrate", "128000", a, a + ".l.mp3"],
       (1, 2), "a.mp3", setup=lambda c, a: os.symlink(a, a + ".l.mp3"))
simple("transcode /dev/zero", lambda c, a: [CLI, "transcode", "--bitrate", "128000", "/dev/zero",
                                            os.path.join(c.cwd, "z.mp3")], (1,), "/dev/zero")
simple("info /dev/zero", lambda c, a: [CLI, "info", "/dev/zero"], (1,), "/dev/zero")
simple("convert --out onto a regular file", lambda c, a: [CLI, "convert", "--out", a, a], (1, 2), "a.mp3")
simple("convert --out below a regular file", lambda c, a: [CLI, "convert", "--out", a + "/sub", a], (1, 2), "a.mp3")
simple("convert --jobs 0", lambda c, a: [CLI, "convert", "--jobs", "0", "--out", c.out, a], (2,), "--jobs")
simple("convert --jobs 99999999999999999999",
       lambda c, a: [CLI, "convert", "--jobs", "99999999999999999999", "--out", c.out, a], (2,), "--jobs")
simple("convert --rate 24", lambda c, a: [CLI, "convert", "--rate", "24", "--out", c.out, a], (2,), "24")
simple("transcode --bitrate -5", lambda c, a: [CLI, "transcode", "--bitrate", "-5", a, os.path.join(c.cwd, "o.mp3")],
       (2,), "-5")
simple("transcode --bitrate 1e400", lambda c, a: [CLI, "transcode", "--bitrate", "1e400", a,
                                                  os.path.join(c.cwd, "o.mp3")], (2,), "1e400")
simple("convert --files-from a file of random bytes",
       lambda c, a: [CLI, "convert", "--out", c.out, "--files-from", os.path.join(c.dir, "list")], (1, 2), None,
       setup=lambda c, a: write(os.path.join(c.dir, "list"), random.Random(3).randbytes(20000)))
simple("convert --files-from a 200 KB line",
       lambda c, a: [CLI, "convert", "--out", c.out, "--files-from", os.path.join(c.dir, "list")], (1,), None,
       setup=lambda c, a: write(os.path.join(c.dir, "list"), b"/" + b"x/" * 100000 + b"y.mp3\n"))
simple("convert --files-from a broken plan row",
       lambda c, a: [CLI, "convert", "--out", c.out, "--files-from", os.path.join(c.dir, "list")], (2,), "line 1",
       setup=lambda c, a: write(os.path.join(c.dir, "list"), b'{"path": "\\ud800' + b"\xff" * 10 + b"\n"))
simple("convert --files-from a folder",
       lambda c, a: [CLI, "convert", "--out", c.out, "--files-from", c.src], (2,), "src")
simple("convert a source nobody may read (as nobody)", lambda c, a: [CLI, "convert", "--out", c.out, a], (1,), "a.mp3",
       setup=lambda c, a: (os.chmod(a, 0), os.makedirs(c.out), os.chown(c.out, 65534, 65534)), nobody=True)
simple("info on a source nobody may read (as nobody)", lambda c, a: [CLI, "info", a], (1,), "a.mp3",
       setup=lambda c, a: os.chmod(a, 0), nobody=True)

# ---------------------------------------------------------------- concurrency


def concurrent(name, n_runs, *, keep_tree=False, same_names=False, rerun=False, beside=False, mixed=False):
    @case("concurrency", name)
    def _():
        c = Case("concurrency", "cc-" + hashlib.md5(name.encode()).hexdigest()[:8])
        try:
            if same_names:
                a = c.source("A/x.mp3", "b10")
                b = c.source("B/x.mp3", "b10")
                lists = [[a], [b]]
            else:
                for i in range(6):
                    c.source("s%d.mp3" % i, "b10" if i % 2 else "b4")
                lists = [[c.src]] * n_runs
            allowed = [c.out] + ([c.src] if beside or mixed else [])
            c.seal(allowed)
            argvs = []
            for i, paths in enumerate(lists[:n_runs]):
                to_src = beside or (mixed and i == 0)
                argv = [CLI, "convert", "--jobs", "2"] + ([] if to_src else ["--out", c.out])
                argvs.append(argv + (["--keep-tree"] if keep_tree else []) + paths)
            procs = []
            if rerun:
                procs.append(Proc(argvs[0], c.cwd))
                why = at_moment(procs[0], some_file(c.out, is_lite), "the first new file appeared",
                                lambda: procs.append(Proc(argvs[1], c.cwd)))
                if why:
                    for p in procs:
                        p.wait()
                    return why
            else:
                procs = [Proc(a, c.cwd) for a in argvs]
            for p in procs:
                p.wait()
            bad = []
            for i, p in enumerate(procs):
                if p.rc != 0:
                    bad.append("run %d: %s (%s)" % (i + 1, p.status(), (p.text().strip().splitlines() or [""])[-1][:100]))
            if mixed:
                bad += ["beside: " + b for b in once_each(c, c.src)]
                bad += ["--out: " + b for b in once_each(c, c.out)]
            else:
                bad += once_each(c, c.src if beside else c.out)
            return verdict(bad + c.problems())
        finally:
            c.close()


concurrent("two runs of one list into one folder", 2)
concurrent("three runs of one list into one folder", 3)
concurrent("a second run started once the first has a new file", 2, rerun=True)
concurrent("A/x.mp3 and B/x.mp3 in two runs into one folder", 2, same_names=True)
concurrent("two --keep-tree runs of one list into one folder", 2, keep_tree=True)
concurrent("two runs beside the sources (--to-source)", 2, beside=True)
concurrent("a run beside the sources with a run into a folder", 2, mixed=True)


@case("concurrency", "two transcodes onto one OUTPUT")
def _():
    c = Case("concurrency", "cc-tc")
    try:
        a = c.source("a.mp3", "b20hq")
        b = c.source("b.mp3", "b20hq")
        os.makedirs(c.out)
        dst = os.path.join(c.out, "o.lite.mp3")
        c.seal()
        procs = [Proc([CLI, "transcode", "--bitrate", "0", s, dst], c.cwd) for s in (a, b)]
        for p in procs:
            p.wait()
        bad = []
        rcs = sorted(p.rc for p in procs)
        if rcs != [0, 1]:
            bad.append("exit statuses %s, not one 0 and one 1" % rcs)
        loser = [p for p in procs if p.rc == 1]
        if loser and "o.lite.mp3" not in loser[0].text():
            bad.append("the refused run names no file")
        secs, err = decode(dst) if os.path.exists(dst) else (0, "OUTPUT missing")
        if err or abs(secs - seconds_of("b20hq")) > 1.0:
            bad.append("OUTPUT is not whole (%s)" % (err or "%.1f s" % secs))
        return verdict(bad + c.problems(skip_lite=[dst]))
    finally:
        c.close()

# ---------------------------------------------------------------- the pass


def main():
    t0 = time.monotonic()
    for cat, name, needs_root, fn in CASES:
        if ONLY and not re.search(ONLY, name):
            continue
        if needs_root and not ROOT:
            SKIPPED.append("%s: %s" % (cat, name))
            print("%-15s %-78s skipped (needs root)" % (cat, name[:78]), flush=True)
            continue
        try:
            why = fn()
        except Interrupted:
            raise
        except Exception as e:  # a fault of this script, not of the program
            why = "could not run the case: %s: %s" % (type(e).__name__, e)
        RESULTS[cat].append((name, why))
        print("%-15s %-78s %s" % (cat, name[:78], "held" if why is None else "BROKE: " + why), flush=True)
    print()
    for cat in ("interruptions", "hostile inputs", "concurrency"):
        rows = RESULTS[cat]
        print("%s: %d of %d held" % (cat, sum(1 for _, w in rows if w is None), len(rows)))
    if SKIPPED:
        print("(%d cases skipped: they need root)" % len(SKIPPED))
    print("(%.0f s)" % (time.monotonic() - t0), file=sys.stderr)


try:
    main()
except Interrupted as e:
    print("\ninterrupted", file=sys.stderr)
    sys.exit(128 + e.args[0])
finally:
    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, signal.SIG_IGN)     # a second signal must not cut the clean-up short
    for p in list(CHILDREN):
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        p.wait()
    for mp, dev in reversed(MOUNTS):
        if sh(["umount", mp]).returncode:
            sh(["umount", "-l", mp])
        if dev:
            sh(["losetup", "-d", dev])
PY
driver=$!
status=0
wait "$driver" || status=$?
driver=""
exit "$status"
