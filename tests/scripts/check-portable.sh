#!/usr/bin/env bash
# The portability check passes on this checkout and fails, naming the file, on a copy that breaks its rules.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/tree-variants.sh"
check="$repo/scripts/check-portable"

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
