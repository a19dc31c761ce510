#!/usr/bin/env bash
# The layer check passes on this checkout and fails, naming the edge, on a copy that breaks each of its rules.
set -uo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$repo/scripts/check-layers"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

expect() {
  local want_status="$1" want_text="$2" tree="$3" output status
  output="$("$check" "$tree" 2>&1)"
  status=$?
  if [ "$status" != "$want_status" ] || [[ "$output" != *"$want_text"* ]]; then
    echo "check-layers on $tree: exit $status, output '$output'; expected exit $want_status with '$want_text'" >&2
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
# Downward, and sideways between features, is fine.
expect 0 "" "$(variant down 'echo "#include \"engine/Log.h\"" >> src/sales/orders/MenuOrders.cpp')"
expect 1 "not allowed: src/net/Server.cpp:1: includes ui/PopupManager.h: net (net) -> ui (ui)" \
  "$(variant include 'sed -i "1i #include \"ui/PopupManager.h\"" src/net/Server.cpp')"
expect 1 "not allowed: src/engine/Leak.h:1: includes shell/Scene.h" \
  "$(variant header 'echo "#include \"shell/Scene.h\"" > src/engine/Leak.h')"
expect 1 "not allowed: src/outbox/CMakeLists.txt: outbox links shell: outbox (outbox) -> shell (shell)" \
  "$(variant link 'echo "target_link_libraries(outbox PUBLIC shell)" >> src/outbox/CMakeLists.txt')"
expect 1 "cycle: sales/orders -> sales/stocks -> sales/orders" \
  "$(variant cycle 'echo "#include \"sales/stocks/MenuStocks.h\"" >> src/sales/orders/MenuOrders.cpp;
                    echo "#include \"sales/orders/MenuOrders.h\"" >> src/sales/stocks/MenuStocks.cpp')"
expect 1 "no layer: src/gadgets is a unit" \
  "$(variant unplaced 'mkdir src/gadgets && touch src/gadgets/CMakeLists.txt')"
expect 1 "stale entry: hosts -> templates" \
  "$(variant stale 'sed -i "/templates\//d; /RegisterAll/d" src/hosts/main.cpp;
                    sed -i "s/ templates / /" src/hosts/CMakeLists.txt')"

exit "$failures"
