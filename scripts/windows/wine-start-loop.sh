#!/usr/bin/env bash
# How often wine-run's second start fires, over many starts, and that it never hides a failure:
#
#   scripts/windows/wine-start-loop.sh BUILD_DIR [STARTS]
#
# BUILD_DIR is a Windows build of this tree (build-windows-core from ./test.sh will do). Inside one
# private network namespace (as ctest runs them), it starts a short test program STARTS times
# (3000 unless told) and counts the starts that printed nothing and were started once more, and any
# start that still failed. Then it starts a program that fails with a message (tarvelo-cli check of
# a file that does not exist) a hundred times: each must fail, and none may be started again.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
build=$(readlink -f "${1:?usage: $0 BUILD_DIR [STARTS]}")
starts=${2:-3000}
[ -x "$build/wine-run" ] && [ -f "$build/tests/history_record_test.exe" ] && [ -f "$build/tools/cli/tarvelo-cli.exe" ] ||
  { echo "$0: $build has no wine-run, tests/history_record_test.exe or tools/cli/tarvelo-cli.exe" >&2; exit 2; }

export WINE_LOOP_BUILD=$build WINE_LOOP_STARTS=$starts
exec scripts/windows/private-network.sh bash -c '
  set -uo pipefail
  run=$WINE_LOOP_BUILD/wine-run
  "$run" --prepare
  retried=0 failed=0 start=$SECONDS
  for ((i = 1; i <= WINE_LOOP_STARTS; i++)); do
    out=$("$run" "$WINE_LOOP_BUILD/tests/history_record_test.exe" --gtest_filter=ByteSwap.* 2>&1)
    status=$?
    grep -q "starting it once more" <<<"$out" && retried=$((retried + 1))
    if [ "$status" -ne 0 ] || ! grep -q "\[  PASSED  \] 1 test" <<<"$out"; then
      failed=$((failed + 1))
      echo "start $i: status $status:"; tail -5 <<<"$out"
    fi
    [ $((i % 500)) -ne 0 ] || echo "$i starts: $retried started once more, $failed failed, $((SECONDS - start)) s"
  done
  echo "passing program: $WINE_LOOP_STARTS starts, $retried started once more, $failed failed, $((SECONDS - start)) s"

  hidden=0 again=0
  for ((i = 1; i <= 100; i++)); do
    out=$("$run" "$WINE_LOOP_BUILD/tools/cli/tarvelo-cli.exe" check Z:/nonexistent/none.kelta 2>&1) && hidden=$((hidden + 1))
    grep -q "starting it once more" <<<"$out" && again=$((again + 1))
  done
  echo "failing program: 100 starts, $hidden reported as passed, $again started once more"
  [ "$failed" -eq 0 ] && [ "$hidden" -eq 0 ] && [ "$again" -eq 0 ]
'
