#!/usr/bin/env bash
# The README's example of a program of its own on the grid library:
#   its CMake project configures against these sources through add_subdirectory, and the
#   example, built as that project builds it, shows its grid over an SQLite file on a
#   private Xvfb (saved as items-grid.png).
# Usage: run-example.sh SOURCE_DIR EXAMPLE SHOT OUTPUT_DIR
# Fails when a tool it needs is missing. Every wait is bounded.
set -u
src=$1 example=$2 shot=$3 out=$4
# shellcheck source=../e2e/common.sh
. "$(dirname "$0")/../e2e/common.sh"
need cmake Xvfb xdotool sqlite3

step "the example's own project configures with the library added as a subdirectory"
cmake -S "$src/examples/items-grid" -B "$work/consumer" -G Ninja -DVANTREL_DIR="$src" >"$work/configure.log" 2>&1 ||
  fail "the example's project does not configure"
grep -q 'items-grid' "$work/consumer/build.ninja" || fail "the example's project has no items-grid target"
# Adding the library builds none of its tests.
! grep -q 'test_platform_rtl' "$work/consumer/build.ninja" || fail "the library added its tests to the example"

step "the example shows its grid on a display"
sqlite3 "$work/items.db" "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), qty INTEGER);
  INSERT INTO items VALUES (1, 'bolt', 12), (2, 'nut', 40), (3, 'washer', 7);" || fail "sqlite3 failed"
start_display
"$example" "$work/items.db" >"$work/example.log" 2>&1 &
example_pid=$!
pids+=("$example_pid")
win=""
find_window() { win=$(xdotool search --onlyvisible --name '^Items$' 2>/dev/null | head -n1); [ -n "$win" ]; }
wait_for 30 find_window || fail "no window 'Items'"
mkdir -p "$out"
"$shot" "$win" "$out/items-grid.png" || fail "no screenshot of the example"
kill -0 "$example_pid" 2>/dev/null || fail "the example ended"
