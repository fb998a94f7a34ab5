#!/bin/sh
# Inside ui/, every include runs down the folders' order (docs/contributing.md), never back up:
#
#   buildtools, app  ->  windows  ->  files  ->  models  ->  texts  ->  platform
#
# A file may include the headers of its own folder and of the folders after it. Prints each
# include that runs back up, or names a folder the order does not have, with its file and line,
# and fails. It first checks itself on a small tree of its own with one such include.
#
#   ui_include_order_test.sh SOURCE_DIR
set -eu
order="buildtools, app -> windows -> files -> models -> texts -> platform"

# The includes of ui/ under root that break the order, one a line; nothing when none does.
check() {
  (cd "$1" && grep -rn --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"ui/' ui || true) |
    awk -v order="$order" '
      BEGIN {
        # buildtools and app share the top.
        rank["buildtools"] = 0; rank["app"] = 0; rank["windows"] = 1; rank["files"] = 2
        rank["models"] = 3; rank["texts"] = 4; rank["platform"] = 5
      }
      {
        file = $0; sub(/:.*/, "", file)
        line = substr($0, length(file) + 2); sub(/:.*/, "", line)
        included = $0; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
        n = split(file, f, "/"); from = n > 2 ? f[2] : ""
        m = split(included, t, "/"); to = m > 2 ? t[2] : ""
        if (!(from in rank)) {
          print file ":" line ": " file " is in no folder of the order (" order ")"
        } else if (!(to in rank)) {
          print file ":" line ": includes " included ", in no folder of the order (" order ")"
        } else if (from != to && rank[to] <= rank[from]) {
          print file ":" line ": includes " included ": " from "/ may include only itself and the folders after it (" order ")"
        }
      }'
}

: "${1:?the source folder}"

# The check finds a planted include that runs back up, and passes the same tree without it.
planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
mkdir -p "$planted/ui/app" "$planted/ui/models" "$planted/ui/platform"
printf '#include "ui/models/A.h"\n#include "ui/platform/B.h"\n' >"$planted/ui/app/Up.cpp"
printf '#include "ui/platform/B.h"\n#include "history/X.h"\n' >"$planted/ui/models/A.h"
: >"$planted/ui/platform/B.h"
[ -z "$(check "$planted")" ] || { echo "the check refuses a tree in order:" && check "$planted" && exit 1; }
printf '#include <QString>\n  #include "ui/app/Up.h"\n' >>"$planted/ui/platform/B.h"
expected='ui/platform/B.h:2: includes ui/app/Up.h: platform/ may include only itself and the folders after it'
case $(check "$planted") in
  "$expected"*) ;;
  *) echo "the check missed an include that runs back up: $(check "$planted")" && exit 1 ;;
esac

found=$(check "$1")
if [ -n "$found" ]; then
  printf '%s\n' "$found"
  echo "Includes that run back up inside ui/: move what the lower folder needs down, or the file up." >&2
  exit 1
fi
echo "every include of ui/ runs down: $order"
