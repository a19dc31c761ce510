#!/usr/bin/env bash
# The layer check passes on this checkout and fails, naming the edge, on a copy that breaks each of its rules.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/tree-variants.sh"
check="$repo/scripts/check-layers"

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
