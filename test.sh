#!/usr/bin/env bash
# Installs what is missing, then builds Tarvelo four times in fresh build directories and tests
# each build:
#   (format)            every C++ file as .clang-format lays it out
#   build-test          the normal build: every test (ctest)
#   build-asan          clang with AddressSanitizer + UndefinedBehaviorSanitizer (+ LeakSanitizer):
#                       every test again
#   build-fuzz          clang with libFuzzer: each fuzz target for a short, bounded time from its seeds
#   build-windows-core  mingw-w64 for Windows, without Qt: the history, ENET and tools tests under
#                       Wine, inside a private network namespace (scripts/windows/private-network.sh)
# and ends with the summary of each. (scripts/windows/build.sh builds and tests the Windows
# desktop program and makes the Windows zip.)
set -uo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/ensure-deps.sh
tarvelo_ensure_packages "${tarvelo_packages[@]}" || exit 1
tarvelo_use_ccache

jobs=$(nproc)
# Most tests wait on sockets, timers or child programs far more than they compute: two at a time
# per core keeps the cores busy (each test keeps to its own folder, ports and namespaces).
ctest_jobs=$((jobs * 2))
fuzz_seconds=${TARVELO_FUZZ_SECONDS:-30}
summary=()
failed=0

phase_start=$SECONDS
note() {  # phase, outcome; each line says how long its phase took since the last one
  summary+=("$1: $2, $((SECONDS - phase_start)) s")
  phase_start=$SECONDS
}

run_ctest() {  # phase, build dir, [command that runs ctest...]
  local phase=$1 dir=$2 log="$2/ctest.log"
  shift 2
  "$@" ctest --test-dir "$dir" -j "$ctest_jobs" --output-on-failure 2>&1 | tee "$log"
  local status=${PIPESTATUS[0]}
  local skipped
  skipped=$(grep -c '\*\*\*Skipped' "$log" || true)
  note "$phase" "$(tarvelo_ctest_summary "$log"), $skipped skipped"
  [ "$status" -eq 0 ] || failed=1
}

# The builds keep line tables alone as debugging information (-g1): a sanitizer's report and a
# backtrace still name file and line, and the compiler takes a third less time than with -g.
line_tables="-g1 -DNDEBUG"
build() {  # build dir, cmake arguments... (later ones win)
  local dir=$1
  shift
  rm -rf "$dir"
  nice cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $line_tables" "$@" &&
    tarvelo_compile nice cmake --build "$dir" -j "$jobs"
}
# The Linux builds link with lld (Debian's lld, LLVM's linker): a sanitizer test program took ld
# about a second alone and several beside the Qt build, lld a third of that.
lld=-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
# The tests' own files at -Og in the normal build (the sanitizer build has -O1 throughout): the
# code they test is built at -O2 as the package has it.
quick_tests=-DTARVELO_TEST_CXX_FLAGS=-Og

# The layout: every C++ file as .clang-format has it (clang-format -i FILE puts one right).
unformatted=$(find . -path './build*' -prune -o -path ./.git -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format-14 --dry-run 2>&1 | sed -n 's/:[0-9]*:[0-9]*: warning:.*//p' | sort -u)
if [ -z "$unformatted" ]; then
  note "format" "every C++ file as .clang-format has it"
else
  echo "Not as .clang-format has them (clang-format-14 -i FILE...):" $unformatted
  note "format" "FAILED: $(wc -w <<<"$unformatted") files differ"
  failed=1
fi

# The normal build.
if build build-test "$lld" "$quick_tests"; then
  run_ctest "tests" build-test
else
  note "tests" "BUILD FAILED"
  failed=1
fi

# The same tests under the sanitizers: a memory error, undefined behaviour or a leak fails them.
# Built by clang (the fuzz build's compiler) at -O1, as AddressSanitizer's guide has it: a second
# compiler's warnings and sanitizers beside g++'s build above, in three quarters of the compile
# time of g++ at -O1. (At -O0 the round trip of every history, the one test that computes more
# than it waits, runs three times as long and outlasts its time limit on a busy machine.)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if CC=clang CXX=clang++ build build-asan "$lld" -DTARVELO_SANITIZE=ON -DTARVELO_BENCH=OFF \
   "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 $line_tables"; then
  run_ctest "sanitizer tests" build-asan
else
  note "sanitizer tests" "BUILD FAILED"
  failed=1
fi

# The fuzz targets, each for a bounded time from its seeds (which come from the tests).
if CC=clang CXX=clang++ build build-fuzz "$lld" -DTARVELO_FUZZ=ON; then
  # Every fuzz target the build made (fuzz/CMakeLists.txt lists them), each with its seeds.
  targets=$(cd build-fuzz/fuzz && find . -maxdepth 1 -type f -perm -u+x -name 'fuzz_*' | sed 's|^\./||' | sort)
  [ -n "$targets" ] || { note "fuzz" "NO FUZZ TARGET BUILT"; failed=1; }
  # One target per core at a time: each runs for its fixed time on one core.
  for target in $targets; do
    corpus="build-fuzz/corpus/$target"
    mkdir -p "$corpus"
    "build-fuzz/fuzz/$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" "fuzz/seeds/$target" \
      >"build-fuzz/$target.log" 2>&1 && echo 0 >"build-fuzz/$target.status" || echo 1 >"build-fuzz/$target.status" &
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  done
  wait
  for target in $targets; do
    log="build-fuzz/$target.log"
    if [ "$(cat "build-fuzz/$target.status" 2>/dev/null)" = 0 ]; then
      note "$target" "$(grep -E '^Done' "$log"), corpus $(ls "build-fuzz/corpus/$target" | wc -l) files"
    else
      tail -40 "$log"
      note "$target" "FINDING (see $log)"
      failed=1
    fi
  done
else
  note "fuzz" "BUILD FAILED"
  failed=1
fi

# The Qt-free tests built for Windows and run under Wine. Every Wine process runs in a private
# network namespace with loopback alone: Wine makes its sockets on the machine's networks otherwise.
source scripts/windows/qt-mingw.sh
if tarvelo_mingw_ensure_packages && tarvelo_mingw_build_gtest &&
   build build-windows-core "${tarvelo_windows_build_flags[@]}" -DTARVELO_GUI=OFF \
     -DCMAKE_PREFIX_PATH="$(tarvelo_mingw_gtest_prefix)"; then
  # The first Wine program makes the Wine prefix (half a minute or so), before the tests start.
  scripts/windows/private-network.sh build-windows-core/wine-run --prepare
  # Wine's programs start slowly and share one wineserver: one test per core there.
  ctest_jobs=$jobs run_ctest "Windows tests under Wine" build-windows-core scripts/windows/private-network.sh
else
  note "Windows tests under Wine" "BUILD FAILED"
  failed=1
fi

echo
echo "Summary"
for line in "${summary[@]}"; do echo "  $line"; done
exit $failed
