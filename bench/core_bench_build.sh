# Sourced by the benches of the UI-free core (list.sh, fit.sh): builds the
# core's libraries and links bench/<name>.cpp against them into
# $BUILD/bench/<name>. Run from the project's root with BUILD set.

build_core_bench() {
  local name=$1
  if [[ ! -f "$BUILD/build.ninja" && ! -f "$BUILD/Makefile" ]]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$BUILD" --target brim_media brim_mp3meta brim_platform >/dev/null

  local libs=() lib
  for lib in brim_media brim_mp3meta brim_platform; do
    [[ -f "$BUILD/lib$lib.a" ]] && libs+=("$BUILD/lib$lib.a")
  done
  mkdir -p "$BUILD/bench"
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -g -fPIC -I. $(pkg-config --cflags Qt6Core) "bench/$name.cpp" \
    "${libs[@]}" $(pkg-config --libs Qt6Core) -lpthread -o "$BUILD/bench/$name"
}
