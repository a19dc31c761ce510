# Sourced by the tests of the tree checks, after they set `check` to the script under test.
# `expect STATUS TEXT TREE` runs the check on TREE and counts in `failures` an exit status other than STATUS
# or an output without TEXT; `variant NAME COMMANDS` prints the root of a copy of src/ that COMMANDS changed.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

expect() {
  local want_status="$1" want_text="$2" tree="$3" output status
  output="$("$check" "$tree" 2>&1)"
  status=$?
  if [ "$status" != "$want_status" ] || [[ "$output" != *"$want_text"* ]]; then
    echo "$(basename "$check") on $tree: exit $status, output '$output'; expected exit $want_status with '$want_text'" >&2
    failures=$((failures + 1))
  fi
}

variant() {
  local tree="$work/$1"
  mkdir -p "$tree"
  cp -r "$repo/src" "$tree/src"
  (cd "$tree" && eval "$2")
  echo "$tree"
}
