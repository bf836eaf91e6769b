#!/usr/bin/env bash
# The README's example of a program of its own on the grid library:
#   its CMake project configures against these sources through add_subdirectory, and the
#   example, built as that project builds it, shows its grid over an SQLite file on a
#   private Xvfb (saved as items-grid.png).
# Usage: run-example.sh SOURCE_DIR EXAMPLE SHOT OUTPUT_DIR
# Fails when a tool it needs is missing. Every wait is bounded.
set -u
src=$1 example=$2 shot=$3 out=$4

for tool in cmake Xvfb xdotool sqlite3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
done
work=$(mktemp -d /tmp/vantrel-example.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  [ -f "$work/example.log" ] && { echo "--- example log"; cat "$work/example.log"; }
  exit 1
}
wait_for() {
  local limit=$(( $1 * 10 )); shift
  for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
  return 1
}

echo "== the example's own project configures with the library added as a subdirectory"
cmake -S "$src/examples/items-grid" -B "$work/consumer" -G Ninja -DVANTREL_DIR="$src" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the example's project does not configure"; }
grep -q 'items-grid' "$work/consumer/build.ninja" || fail "the example's project has no items-grid target"
# Adding the library builds none of its tests.
! grep -q 'test_platform_rtl' "$work/consumer/build.ninja" || fail "the library added its tests to the example"

echo "== the example shows its grid on a display"
sqlite3 "$work/items.db" "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER);
  INSERT INTO items VALUES (1, 'bolt', 12), (2, 'nut', 40), (3, 'washer', 7);" || fail "sqlite3 failed"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
"$example" "$work/items.db" >"$work/example.log" 2>&1 &
pids+=($!)
win=""
find_window() { win=$(xdotool search --onlyvisible --name '^Items$' 2>/dev/null | head -n1); [ -n "$win" ]; }
wait_for 30 find_window || fail "no window 'Items'"
mkdir -p "$out"
"$shot" "$win" "$out/items-grid.png" || fail "no screenshot of the example"
kill -0 "${pids[1]}" 2>/dev/null || fail "the example ended"
