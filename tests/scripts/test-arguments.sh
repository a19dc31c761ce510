#!/usr/bin/env bash
# The test command's arguments, as the README writes them: each choice runs the presets it names, and a
# wrong one is refused with the usage line.
set -uo pipefail

script="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/test"
failures=0

expect() {
  local want_status="$1" want_output="$2"
  shift 2
  local output status
  output="$(FIELDSALES_TEST_PLAN_ONLY=1 "$script" "$@" 2>&1)"
  status=$?
  if [ "$status" != "$want_status" ] || [ "$output" != "$want_output" ]; then
    echo "scripts/test $*: exit $status, output '$output'; expected exit $want_status, '$want_output'" >&2
    failures=$((failures + 1))
  fi
}

expect 0 "dev"
expect 0 "dev" dev
expect 0 "asan" asan
expect 0 "release" release
expect 0 "tsan" tsan
expect 0 "arm64" arm64
expect 0 "arm64-smoke" arm64-smoke
expect 0 "lint" lint
expect 0 "dev asan arm64-smoke lint" all
expect 2 "usage: scripts/test [dev|asan|release|tsan|arm64|arm64-smoke|lint|all]" debug
expect 2 "usage: scripts/test [dev|asan|release|tsan|arm64|arm64-smoke|lint|all]" arm

exit "$failures"
