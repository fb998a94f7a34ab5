#!/bin/sh
# The desktop program as a screen reader meets it: the real tarvelo on an X server of its own with
# a window manager (tests/support/desktop_session.sh), with an accessibility bus of its own
# (Debian's at-spi2-core, started by a D-Bus session of its own for each language), read through
# python3-pyatspi by tests/accessibility_test.py, in English and in German. Qt exposes its tree
# there because QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set (no desktop asks it to).
#
#   accessibility_test.sh TARVELO
set -eu
program=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
work=$(mktemp -d)
trap 'desktop_session_stop; rm -rf "$work"' EXIT
# shellcheck source=support/desktop_session.sh
. "$here/support/desktop_session.sh"
desktop_session_start accessibility_test "$work"

status=0
for language in en de; do
  echo "=== tarvelo --lang $language"
  dbus-run-session -- /usr/bin/python3 "$here/accessibility_test.py" "$program" "$language" || status=1
done
exit $status
