# Sourced by the end-to-end scripts: a work directory removed at the end, processes ended
# at the end, bounded waits, and a private Xvfb with a home of its own.
# Sets: work (the directory), pids (processes to end), DISPLAY, HOME, XDG_CONFIG_HOME,
# XDG_RUNTIME_DIR; start_vantrel sets app (the program's process).

# need TOOL...: fails when a tool the script drives the display with is missing.
need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh installs it)"; exit 1; }
  done
}

work=$(mktemp -d /tmp/vantrel-e2e.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  local log
  for log in "$work"/*.log; do
    [ -f "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }
  done
  exit 1
}
# wait_for SECONDS COMMAND...: retries the command until it succeeds.
wait_for() {
  local limit=$(( $1 * 10 )); shift
  for _ in $(seq "$limit"); do "$@" && return 0; sleep 0.1; done
  return 1
}
step() { echo "== $*"; }

# start_display: Xvfb on a free display, 1024 x 768.
start_display() {
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=("$!")
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  # Settings, autostart entries and the single-copy lock stay in the work directory.
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  step "Xvfb on $DISPLAY"
}

# start_vantrel VANTREL MAKE_SAMPLE_DB: the program in $work/app beside a sample database,
# its output in $work/vantrel.log.
start_vantrel() {
  mkdir -p "$work/app"
  ln "$1" "$work/app/vantrel" 2>/dev/null || cp "$1" "$work/app/vantrel" || fail "cannot copy vantrel"
  "$2" "$work/app/data.mdb" >/dev/null || fail "make-sample-db failed"
  (cd "$work/app" && exec ./vantrel) >"$work/vantrel.log" 2>&1 &
  app=$!
  pids+=("$app")
}

# find_main_window ICON: sets win to the program's main window while it shows (the icon
# window carries the same name, the tip: it is not the one).
find_main_window() {
  win=$(timeout 5 xdotool search --onlyvisible --name '^Vantrel$' 2>/dev/null | grep -vx "$(($1))" | head -n1)
  [ -n "$win" ]
}

# icon_geometry ICON: sets ix iy iw ih to the icon window's place on the screen and size.
# shellcheck disable=SC2034  # the scripts read ix and iy
icon_geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  ix=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  iy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  iw=$(awk '/Width:/ {print $2}' <<<"$info")
  ih=$(awk '/Height:/ {print $2}' <<<"$info")
}

# check_icon_size ICON: the icon window is, or soon becomes, at least the 22 pixels the
# program asks a tray for, each way (a tray that does not read the size an icon asks for
# gives it one pixel). Leaves ix iy iw ih set.
icon_at_least_22() { icon_geometry "$1" && [ "$iw" -ge 22 ] && [ "$ih" -ge 22 ]; }
check_icon_size() {
  wait_for 10 icon_at_least_22 "$1" || fail "the docked icon is ${iw:-?}x${ih:-?} pixels, not at least 22x22"
  step "the docked icon is ${iw}x${ih} pixels"
}
