#!/usr/bin/env bash
# consumer.sh MODE STAGE SOURCE BATCH WORK CXXFLAGS: the example program of
# examples/cpp built against the installed tree STAGE, as another project
# builds it, run on cases.txt (and, built through CMake shared and through
# pkg-config static, on 10^4 generated lines: random_lines.awk) in each of
# its modes and compared byte for byte with the batch tool's json rows for
# the same lines.
#   cmake-shared, cmake-static: through find_package(Intersect3D CONFIG);
#   pkg-config-shared: c++ $(pkg-config --cflags --libs intersect3d);
#   pkg-config-static: the same with the static library, built with flags
#     that would change the kernel's answers if they reached it (-mpc64,
#     -ffast-math): the library keeps its own;
#   headers: each installed header compiled on its own, with the installed
#     include folder alone on the path.
# CXXFLAGS are the build's own (the sanitizers' in the asan build, whose
# library needs their run-time).
set -euo pipefail
mode=$1 stage=$2 source=$3 batch=$4 work=$5 cxxflags=$6
cases=$source/tests/library/cases.txt
rm -rf "$work" && mkdir -p "$work"
awk -v seed=27 -v lines=10000 -f "$source/tests/library/random_lines.awk" >"$work/random.txt"
export PKG_CONFIG_PATH=$stage/lib/pkgconfig

# The example's rows in each mode against the batch tool's, both run after
# the command given (env and its settings).
compare() {
  local program=$1
  shift
  for options in "" --exact --distance "--exact --distance"; do
    local name=${options// /}
    # shellcheck disable=SC2086
    "$@" "$program" $options <"$cases" >"$work/example$name.json"
    # shellcheck disable=SC2086
    "$@" "$batch" --format=json $options <"$cases" >"$work/batch$name.json" 2>/dev/null || true
    if ! cmp -s "$work/example$name.json" "$work/batch$name.json"; then
      echo "$mode: the example's rows ($options) differ from the batch tool's:"
      diff "$work/example$name.json" "$work/batch$name.json" || true
      exit 1
    fi
  done
  echo "$mode: $(wc -l <"$cases") lines of $(basename "$cases"), each mode as the batch tool's"
}

case $mode in
  cmake-shared | cmake-static)
    static=OFF
    [ "$mode" = cmake-static ] && static=ON
    cmake -S "$source/examples/cpp" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$stage" \
      -DCMAKE_CXX_COMPILER="${CXX:-c++}" -DCMAKE_CXX_FLAGS="$cxxflags" \
      -DIntersect3D_STATIC=$static >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log"; exit 1; }
    cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
    program=$work/build/intersect3d_example
    # Linked to the one it was asked for.
    # ldd's whole output first: grep -q leaving early would end ldd by SIGPIPE,
    # which pipefail turns into a failed pipeline.
    libraries=$(ldd "$program")
    if [ "$mode" = cmake-static ] && grep -q libintersect3d <<<"$libraries"; then
      echo "cmake-static: the example loads the shared library"; exit 1
    fi
    if [ "$mode" = cmake-shared ] && ! grep -q "libintersect3d.so.1 => $stage" <<<"$libraries"; then
      echo "cmake-shared: the example does not load $stage's libintersect3d.so.1"; exit 1
    fi
    compare "$program" env
    cases=$work/random.txt compare "$program" env
    # In a locale with a decimal comma, both read the comma (LOCPATH: the
    # build's compiled ru_RU.UTF-8).
    if [ "$mode" = cmake-shared ]; then
      if [ "$(LC_ALL=ru_RU.UTF-8 locale decimal_point 2>/dev/null)" != "," ]; then
        [ -n "${INTERSECT3D_NO_SKIPS:-}" ] && { echo "the ru_RU.UTF-8 locale is missing"; exit 1; }
        echo "SKIPPED: the ru_RU.UTF-8 locale is missing (the locales package), so the comma went untried"
        exit 0
      fi
      tr . , <"$cases" >"$work/comma.txt"
      cases=$work/comma.txt compare "$program" env LC_ALL=ru_RU.UTF-8
    fi
    ;;
  pkg-config-shared)
    # shellcheck disable=SC2046,SC2086
    c++ $cxxflags -o "$work/example" "$source/examples/cpp/main.cpp" \
      $(pkg-config --cflags --libs intersect3d)
    compare "$work/example" env LD_LIBRARY_PATH="$stage/lib"
    ;;
  pkg-config-static)
    # shellcheck disable=SC2046,SC2086
    c++ $cxxflags -O2 -mpc64 -ffast-math -o "$work/example" "$source/examples/cpp/main.cpp" \
      $(pkg-config --cflags intersect3d) $(pkg-config --libs-only-L intersect3d) \
      -Wl,-Bstatic $(pkg-config --static --libs-only-l intersect3d) -Wl,-Bdynamic
    if grep -q libintersect3d <<<"$(ldd "$work/example")"; then
      echo "pkg-config-static: the example loads the shared library"; exit 1
    fi
    compare "$work/example" env
    cases=$work/random.txt compare "$work/example" env
    ;;
  headers)
    count=0
    for header in "$stage"/include/intersect3d/*.h; do
      name=intersect3d/$(basename "$header")
      echo "#include <$name>" >"$work/one.cpp"
      for standard in c++17 c++20; do
        c++ -std=$standard -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror -fsyntax-only \
          -I "$stage/include" "$work/one.cpp" ||
          { echo "headers: $name does not build alone ($standard)"; exit 1; }
      done
      count=$((count + 1))
    done
    [ "$count" -gt 0 ] || { echo "headers: none installed"; exit 1; }
    echo "headers: $count, each builds alone (C++17, C++20) with $stage/include on the path"
    ;;
  *)
    echo "unknown mode $mode"; exit 2 ;;
esac
