#!/usr/bin/env bash
# Builds the Debian package and tries it as a user gets it: validates its
# desktop entry and AppStream file, installs it with apt-get, starts both
# programs from /usr/bin, reads the man page, and removes the package again so
# the machine is left as it was. Needs root (or sudo) for apt-get.
#
#   packaging/test-package.sh [BUILD_DIR]
#
#   BUILD_DIR  a configured build folder to package (default build-pkg/, which
#              is configured without the tests and built when needed)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build-pkg}
as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "test-package: needs root or sudo for apt-get" >&2; exit 1; }
  as_root=(sudo)
fi
# Other apt-get runs on the machine hold dpkg's lock for a while: wait for it.
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q)

failures=0 passes=0
check() {  # check NAME COMMAND...: runs the command, says ok or FAIL
  local name=$1
  shift
  if "$@"; then
    echo "ok    $name"
    passes=$((passes + 1))
  else
    echo "FAIL  $name" >&2
    failures=$((failures + 1))
  fi
}

if [[ ! -f $build_dir/CMakeCache.txt ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIM_BUILD_TESTS=OFF \
    -DBRIM_BUILD_APP=ON >/dev/null
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target brimtavel brimtavel-cli brim_man_page >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
deb=brimtavel_${version}_$(dpkg --print-architecture).deb
rm -f "$build_dir/$deb"
(cd "$build_dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$build_dir/cpack.log" >&2; exit 1; }
[[ -f $build_dir/$deb ]] || { echo "test-package: cpack made no $deb" >&2; exit 1; }
echo "built $build_dir/$deb"

work=$(mktemp -d)
installed=0
cleanup() {
  [[ $installed -eq 1 ]] && "${apt_get[@]}" remove brimtavel >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

# What the package holds, checked before it is installed.
dpkg-deb -x "$build_dir/$deb" "$work/root"
check "desktop entry valid" desktop-file-validate "$work/root/usr/share/applications/brimtavel.desktop"
check "AppStream metainfo valid" \
  bash -c 'appstreamcli validate --no-net "$1" >"$2" 2>&1 || { cat "$2" >&2; false; }' _ \
  "$work/root/usr/share/metainfo/org.brimtavel.Brimtavel.metainfo.xml" "$work/appstream.log"
depends=$(dpkg-deb -f "$build_dir/$deb" Depends)
# The dependencies come from the binaries, so FFmpeg's and Qt's libraries are among them.
check "Depends computed from the binaries, and Qt's SVG plugins ($depends)" \
  bash -c '[[ $1 == *libavcodec* && $1 == *libavfilter* && $1 == *libqt6widgets6* && $1 == *libc6* &&
    $1 == *libqt6svg6* ]]' _ "$depends"
for field in "Section: sound" "Priority: optional" "Maintainer: Brimtavel developers <support@brimtavel.example.org>"; do
  check "control: $field" bash -c 'dpkg-deb -I "$1" control | grep -qxF "$2"' _ "$build_dir/$deb" "$field"
done
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$build_dir/$deb" >"$work/lintian.log" 2>&1 || true
  echo "lintian: $(grep -c '^E:' "$work/lintian.log" || true) errors, $(grep -c '^W:' "$work/lintian.log" || true) warnings (not failing the test)"
fi

# Installed as a user installs it.
if dpkg-query -W -f='${Status}' brimtavel 2>/dev/null | grep -q "install ok installed"; then
  echo "test-package: a brimtavel package is installed already; it is replaced and removed" >&2
fi
"${apt_get[@]}" install "./$build_dir/$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }
installed=1

for file in /usr/bin/brimtavel /usr/bin/brimtavel-cli /usr/share/applications/brimtavel.desktop \
  /usr/share/icons/hicolor/scalable/apps/brimtavel.svg \
  /usr/share/metainfo/org.brimtavel.Brimtavel.metainfo.xml /usr/share/man/man1/brimtavel-cli.1.gz \
  /usr/share/man/man1/brimtavel.1.gz \
  /usr/share/doc/brimtavel/copyright /usr/share/brimtavel/translations/brimtavel_de.qm \
  /usr/share/brimtavel/translations/brimtavel_zh_CN.qm; do
  check "dpkg -L lists $file" bash -c 'dpkg -L brimtavel | grep -qxF "$1" && [[ -e $1 ]]' _ "$file"
done

check "brimtavel-cli --help" bash -c '/usr/bin/brimtavel-cli --help | grep -q "^usage: brimtavel-cli"'
check "man brimtavel-cli" bash -c 'MANWIDTH=80 man -P cat brimtavel-cli 2>/dev/null | grep -q "^EXIT STATUS"'
check "man brimtavel" bash -c 'MANWIDTH=80 man -P cat brimtavel 2>/dev/null | grep -q "^EXIT STATUS"'

# A conversion from the installed programs: the FFmpeg they load has all they need.
if command -v ffmpeg >/dev/null; then
  ffmpeg -v error -f lavfi -i "sine=frequency=440:duration=2" -c:a libmp3lame -b:a 192k "$work/tone.mp3"
  check "brimtavel-cli converts" bash -c '/usr/bin/brimtavel-cli transcode --bitrate 96000 "$1" "$2" >/dev/null &&
    [[ -s $2 ]]' _ "$work/tone.mp3" "$work/tone.lite.mp3"
fi

# The window, offscreen, with settings of its own: it must stay up, and a
# polite SIGTERM closes it as the close button does (the settings file is
# written) and ends it with 143. An error box at start-up would not write
# the settings.
window_runs() {
  mkdir -p "$work/home"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
    /usr/bin/brimtavel >"$work/window.log" 2>&1 &
  local pid=$! status=0
  sleep 2
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    cat "$work/window.log" >&2
    return 1
  fi
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [[ $status -eq 143 ]] || { echo "window ended with $status" >&2; return 1; }
  [[ -s $work/home/.config/Brimtavel/Brimtavel.ini ]] || { echo "window saved no settings" >&2; return 1; }
}
check "the window starts offscreen and ends on SIGTERM" window_runs

"${apt_get[@]}" remove brimtavel >/dev/null 2>&1 && installed=0
check "package removed" bash -c '! dpkg-query -W -f="\${Status}" brimtavel 2>/dev/null | grep -q "install ok installed" &&
  [[ ! -e /usr/bin/brimtavel ]]'

echo "test-package: $passes passed, $failures failed"
[[ $failures -eq 0 ]]
