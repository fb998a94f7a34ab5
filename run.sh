#!/usr/bin/env bash
# Installs what is missing, builds Tarvelo and runs it against the simulated car on loopback:
# the desktop program where there is a display, else a write of the sample history with
# tarvelo-cli, showing what the simulated head unit then holds.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/ensure-deps.sh
tarvelo_ensure_packages "${tarvelo_packages[@]}"
tarvelo_use_ccache

build="$PWD/build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what it starts: the desktop program with its guide and sample, the command line and the
# simulated car (./test.sh builds the tests).
cmake --build "$build" -j "$(nproc)" --target tarvelo tarvelo_assets tarvelo-cli tarvelo-carsim

cli="$build/tools/cli/tarvelo-cli"
work=$(mktemp -d)
stored="$work/head-unit.kelta"
"$build/tools/carsim/tarvelo-carsim" --bind 127.0.0.1 --store "$stored" >"$work/carsim.log" 2>&1 &
carsim=$!
trap 'kill $carsim 2>/dev/null; wait $carsim 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do grep -q "gateway on" "$work/carsim.log" && break; sleep 0.1; done
if ! kill -0 $carsim 2>/dev/null; then
  echo "The simulated car did not start:" >&2
  cat "$work/carsim.log" >&2
  exit 1
fi
cat "$work/carsim.log"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The program looks for its user guide and the open dialog starts in the current directory: the
  # build puts tarvelo_help.pdf and sample.kelta next to the program, so start it there.
  echo "Tarvelo is starting: \"Open\" sample.kelta, \"Write to car\", type 127.0.0.1, \"Start\"."
  (cd "$build/ui" && ./tarvelo)
  exit 0
fi

echo
echo "No display: writing examples/sample.kelta into the simulated car."
echo
"$cli" write --host 127.0.0.1 examples/sample.kelta
echo "What the simulated head unit now holds:"
echo
"$cli" show "$stored"
echo
if cmp -s examples/sample.kelta "$stored"; then
  echo "The head unit holds exactly the entries of examples/sample.kelta, byte for byte."
else
  echo "The head unit's history differs from examples/sample.kelta." >&2
  exit 1
fi
