#!/usr/bin/env bash
# End-to-end run of vantrel as a user starts it on a desktop: a private Xvfb with openbox,
# then Debian's trayer, then the program. The icon docks in trayer at the size it asks for
# and shows the whole icon scaled to it (trayer-icon.png); a double click on it shows the
# main window (trayer-desktop.png, the whole screen).
# Usage: run-x11-trayer.sh VANTREL TEST_SHOT MAKE_SAMPLE_DB OUTPUT_DIR
# Fails when a program it needs is missing. Every wait is bounded.
set -u
vantrel=$1 shot=$2 make_db=$3 out=$4

# shellcheck source=tests/e2e/common.sh
. "$(dirname "$0")/common.sh"
need Xvfb xdotool xwininfo xprop openbox trayer python3
mkdir -p "$out"
start_display

step "openbox manages the display"
openbox >"$work/openbox.log" 2>&1 &
pids+=("$!")
wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
  fail "openbox did not start"

step "trayer runs at the bottom right"
trayer --edge bottom --align right --widthtype request >"$work/trayer.log" 2>&1 &
pids+=("$!")
trayer_shows() { xwininfo -root -tree 2>/dev/null | grep -q '("panel" "trayer")'; }
wait_for 30 trayer_shows || fail "trayer did not show its panel"

step "the program's icon docks in trayer"
start_vantrel "$vantrel" "$make_db"
# The icon: the program's small window that the tray has shown.
find_icon() {
  local w
  for w in $(timeout 5 xdotool search --classname '^vantrel$' 2>/dev/null); do
    icon_geometry "$w" || continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    [ "$iw" -le 64 ] && [ "$ih" -le 64 ] && { icon=$w; return 0; }
  done
  return 1
}
wait_for 60 find_icon || fail "the icon did not dock in trayer"
check_icon_size "$icon"

step "the icon shows the whole of its picture, scaled to the window"
icon_drawn() {
  "$shot" "$icon" "$out/trayer-icon.png" >/dev/null 2>&1 &&
    python3 "$(dirname "$0")/icon-drawn.py" "$out/trayer-icon.png"
}
wait_for 10 icon_drawn || fail "the icon is not drawn across its window"
step "saved $out/trayer-icon.png"

step "a double click on the icon shows the main window"
cx=$(( ix + iw / 2 )) cy=$(( iy + ih / 2 ))
timeout 5 xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 60 1
wait_for 20 find_main_window "$icon" || fail "the main window did not show"
sleep 1  # let it finish painting before the picture is taken
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
"$shot" "$root" "$out/trayer-desktop.png" || fail "no screenshot of the screen"
step "saved $out/trayer-desktop.png"
echo "PASSED"
