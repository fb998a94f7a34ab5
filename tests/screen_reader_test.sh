#!/bin/sh
# The desktop program as a blind user hears it: Orca itself, with speech-dispatcher and espeak-ng,
# on an X server and a window manager of the test's own (tests/support/desktop_session.sh), in a
# D-Bus session of its own for each language (and so an accessibility bus of its own), reading the
# real tarvelo driven by keys; tests/screen_reader_test.py reads Orca's speech from its debug log,
# in English and in German.
#
#   screen_reader_test.sh TARVELO
set -eu
program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
for tool in orca speech-dispatcher espeak-ng xdotool Xvfb openbox dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "screen_reader_test: $tool is not installed (scripts/ensure-deps.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'desktop_session_stop; rm -rf "$work"' EXIT
# shellcheck source=support/desktop_session.sh
. "$here/support/desktop_session.sh"
desktop_session_start screen_reader_test "$work"

status=0
for language in en de; do
  echo "=== Orca and tarvelo --lang $language"
  dbus-run-session -- /usr/bin/python3 "$here/screen_reader_test.py" "$program" "$language" || status=1
done
exit $status
