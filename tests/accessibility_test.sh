#!/bin/sh
# The desktop program as a screen reader meets it: the real tarvelo on an X server of its own
# (Xvfb, on a display number it picks free) with a window manager (openbox: it gives a window the
# keyboard when it shows, and decides where the keyboard goes when a window closes, as a desktop
# does), with an accessibility bus of its own (Debian's at-spi2-core, started by a D-Bus session
# of its own for each language), read through python3-pyatspi by tests/accessibility_test.py, in
# English and in German. Qt exposes its tree there because QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set
# (no desktop asks it to).
#
#   accessibility_test.sh TARVELO
set -eu
program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  [ -z "$wm" ] || kill "$wm" 2>/dev/null || true
  [ -z "$wm" ] || wait "$wm" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -z "$xvfb" ] || wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb writes the number of the display it took (the first free one) once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "accessibility_test: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(cat "$work/display")
export DISPLAY
# Nothing of the desktop this runs in: its session bus, its accessibility bus, its settings.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
# The window manager runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 300); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
[ -e "$work/wm-ready" ] || { cat "$work/openbox.log" >&2; echo "accessibility_test: openbox did not start" >&2; exit 1; }

status=0
for language in en de; do
  echo "=== tarvelo --lang $language"
  dbus-run-session -- /usr/bin/python3 "$here/accessibility_test.py" "$program" "$language" || status=1
done
exit $status
