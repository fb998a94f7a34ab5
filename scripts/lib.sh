# What Tarvelo's scripts share, sourced by them (POSIX sh, so that the generated wine-run can use
# it as well as the bash scripts):
#
#   tarvelo_ensure_packages PKG...  installs the Debian packages of the list that are missing
#   tarvelo_cache_dir               the folder of the builds kept between runs (Qt for mingw, ...)
#   tarvelo_use_ccache              the compiler's results kept there too, for every clone of the repo
#   tarvelo_compile COMMAND...      COMMAND (a build); with TARVELO_HUGE_PAGES=1 (CI sets it) the
#                                   compilers' memory in huge pages
#   tarvelo_ctest_summary LOG       ctest's "N% tests passed, ..." line of LOG, or why there is none
#   tarvelo_log TEXT... / tarvelo_fail TEXT...
#                                   a line on stderr, named by TARVELO_LOG_NAME; fail also ends with 1

# The folder of this file. The bash scripts source it (BASH_SOURCE); the generated wine-run, a POSIX
# sh script, uses none of the functions that need it.
TARVELO_SCRIPTS_DIR=$(cd "$(dirname "${BASH_SOURCE:-$0}")" && pwd)

tarvelo_log() { echo "${TARVELO_LOG_NAME:-tarvelo}: $*" >&2; }
tarvelo_fail() {
  tarvelo_log "FAILED: $*"
  exit 1
}

tarvelo_cache_dir() { echo "${TARVELO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo}"; }

# CMakeLists.txt compiles through ccache where it is installed. Its results go beside Qt for mingw,
# and they are found from any clone: paths under the repo count as relative, and the build folder
# is no part of the key (the debug information may then name another clone's folder). Called in
# the repo's root, as the scripts run. Depend mode takes the headers from the compiler's dependency
# file (every build here writes one) instead of running the preprocessor once more for each file
# the cache lacks: a build from nothing pays almost nothing for the cache.
tarvelo_use_ccache() {
  CCACHE_DIR=${CCACHE_DIR:-$(tarvelo_cache_dir)/ccache}
  CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
  CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  CCACHE_DEPEND=${CCACHE_DEPEND:-true}
  export CCACHE_DIR CCACHE_BASEDIR CCACHE_NOHASHDIR CCACHE_MAXSIZE CCACHE_DEPEND
}

# Runs a build command. Plain compilers, unless TARVELO_HUGE_PAGES=1 asks for their memory in huge
# pages (only .ci/run does; docs/building.md, "Huge pages for the compilers", says why and what it
# gains). The tests never run under it.
tarvelo_compile() {
  if [ "${TARVELO_HUGE_PAGES:-0}" != 1 ]; then
    "$@"
    return
  fi
  tarvelo_preload=$(tarvelo_huge_pages_library) || tarvelo_preload=""
  GLIBC_TUNABLES=${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1 \
    LD_PRELOAD=$tarvelo_preload${LD_PRELOAD:+${tarvelo_preload:+ }$LD_PRELOAD} "$@"
}

# scripts/huge-pages.c built once into the cache (keyed by its text); prints the library's path.
# Without a C compiler the builds run as they are, only slower.
tarvelo_huge_pages_library() {
  tarvelo_hp_source=$TARVELO_SCRIPTS_DIR/huge-pages.c
  tarvelo_hp_library=$(tarvelo_cache_dir)/huge-pages-$(sha256sum <"$tarvelo_hp_source" | cut -c1-12).so ||
    return 1
  if ! [ -f "$tarvelo_hp_library" ]; then
    # Built beside its name and renamed into it: the Qt build and ./test.sh start together in CI.
    mkdir -p "$(dirname "$tarvelo_hp_library")" &&
      tarvelo_hp_built=$(mktemp "$tarvelo_hp_library.XXXXXX") || return 1
    if ! cc -O2 -shared -fPIC -o "$tarvelo_hp_built" "$tarvelo_hp_source" ||
       ! mv -f "$tarvelo_hp_built" "$tarvelo_hp_library"; then
      rm -f "$tarvelo_hp_built"
      tarvelo_log "could not build $tarvelo_hp_source: building without huge pages for g++"
      return 1
    fi
  fi
  echo "$tarvelo_hp_library"
}

tarvelo_ctest_summary() {
  grep -E '^[0-9]+% tests passed' "$1" 2>/dev/null || echo "ctest did not run"
}

# Root runs apt-get itself; anyone else goes through sudo. apt waits for another apt run (the lock
# timeout) instead of failing, and its chatter goes to stderr. A failed install is tried once more
# after apt-get update (a machine whose package lists are old).
tarvelo_ensure_packages() {
  tarvelo_missing=""
  for tarvelo_package in "$@"; do
    dpkg-query -W -f='${Status}\n' "$tarvelo_package" 2>/dev/null | grep -q '^install ok installed$' ||
      tarvelo_missing="$tarvelo_missing $tarvelo_package"
  done
  [ -z "$tarvelo_missing" ] && return 0
  tarvelo_log "installing missing packages:$tarvelo_missing"
  tarvelo_sudo=""
  [ "$(id -u)" -eq 0 ] || tarvelo_sudo=sudo
  # shellcheck disable=SC2086 # the list is words
  {
    $tarvelo_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
      -o DPkg::Lock::Timeout=600 $tarvelo_missing ||
      { $tarvelo_sudo apt-get update -o DPkg::Lock::Timeout=600 &&
        $tarvelo_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
          -o DPkg::Lock::Timeout=600 $tarvelo_missing; }
  } >&2
}
