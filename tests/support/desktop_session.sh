# An X server of the test's own (Xvfb, on the first free display number) with a window manager
# (openbox: it gives a window the keyboard when it shows, and decides where the keyboard goes when
# a window closes, as a desktop does), and nothing of the desktop the test runs in: its session
# bus, its accessibility bus, its settings. Sourced by the tests that meet the real program as a
# screen reader does (accessibility_test.sh, screen_reader_test.sh).
#
#   desktop_session_start NAME WORK   sets DISPLAY and the XDG folders (under WORK), or exits 1
#                                     saying why (NAME begins the message)
#   desktop_session_stop              ends what desktop_session_start started

desktop_session_xvfb=""
desktop_session_wm=""

desktop_session_start() {
  local name=$1 work=$2
  # Xvfb writes the number of the display it took once it listens.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  desktop_session_xvfb=$!
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "$name: Xvfb did not start" >&2; exit 1; }
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  # The window manager runs its start-up command once it manages the screen.
  openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
  desktop_session_wm=$!
  for _ in $(seq 300); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
  [ -e "$work/wm-ready" ] || { cat "$work/openbox.log" >&2; echo "$name: openbox did not start" >&2; exit 1; }
}

desktop_session_stop() {
  [ -z "$desktop_session_wm" ] || kill "$desktop_session_wm" 2>/dev/null || true
  [ -z "$desktop_session_wm" ] || wait "$desktop_session_wm" 2>/dev/null || true
  [ -z "$desktop_session_xvfb" ] || kill "$desktop_session_xvfb" 2>/dev/null || true
  [ -z "$desktop_session_xvfb" ] || wait "$desktop_session_xvfb" 2>/dev/null || true
}
