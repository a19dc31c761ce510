#!/usr/bin/env bash
# The portability check passes on this checkout and fails, naming the file, on a copy that breaks its rules.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$repo/scripts/check-portable"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

expect() {
  local want_status="$1" want_text="$2" tree="$3" output status
  output="$("$check" "$tree" 2>&1)"
  status=$?
  if [ "$status" != "$want_status" ] || [[ "$output" != *"$want_text"* ]]; then
    echo "check-portable on $tree: exit $status, output '$output'; expected exit $want_status with '$want_text'" >&2
    failures=$((failures + 1))
  fi
}

# A copy of src/ with one change applied by `$2` (run inside the copy).
variant() {
  local tree="$work/$1"
  mkdir -p "$tree"
  cp -r "$repo/src" "$tree/src"
  (cd "$tree" && eval "$2")
  echo "$tree"
}

expect 0 "" "$repo"
expect 0 "" "$(variant hosts 'echo "#include <SDL2/SDL.h>" >> src/hosts/sdl/ScreenView.cpp')"
expect 1 "src/sales/Leak.cpp:1: includes <SDL2/SDL.h>" \
  "$(variant sales 'echo "#include <SDL2/SDL.h>" > src/sales/Leak.cpp')"
expect 1 "src/engine/ui/Leak.h:1: includes <unistd.h>" \
  "$(variant posix 'echo "  #  include \"unistd.h\"" > src/engine/ui/Leak.h')"
expect 1 "src/platform/location/GpsdSource.cpp" \
  "$(variant listed 'echo "#include <X11/Xlib.h>" >> src/platform/location/GpsdSource.cpp')"
expect 1 "stale entry: src/engine/Application.cpp" \
  "$(variant stale 'sed -i "/utsname/d" src/engine/Application.cpp')"

exit "$failures"
