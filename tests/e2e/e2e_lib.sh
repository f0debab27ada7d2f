# Helpers for driving the real qor program with xdotool on an X display.
# Every wait is bounded; a scenario that fails says why and the run goes on.

passed=0
failed=0
pids=()

# Makes a fresh folder the current one, removed on exit with every qor
# started here.
enter_work_folder() {
  work=$(mktemp -d)
  trap 'stop_all; chmod -R u+w "$work"; rm -rf "$work"' EXIT
  cd "$work" || exit 1
}

ok() { echo "ok - $1"; passed=$((passed + 1)); }
not_ok() { echo "not ok - $1"; failed=$((failed + 1)); }
check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then ok "$name"; else not_ok "$name"; fi
}
quiet() { "$@" >/dev/null 2>&1; }  # check NAME quiet COMMAND...

# The X server never resets, so that a program that connects as the last
# client leaves is not dropped. Each qor starts on the display as a fresh
# server shows it: the pointer in the middle of the screen, and the input
# focus following the pointer (PointerRoot, which is window 1 in X), not
# left on the root by a closed window.
fresh_display() {
  local WIDTH HEIGHT
  eval "$(xdotool getdisplaygeometry --shell)"
  xdotool mousemove $((WIDTH / 2)) $((HEIGHT / 2)) windowfocus 1
}

# Starts qor with the given arguments in the current folder; sets pid, and
# err to the file that takes its error stream.
start_qor() {
  fresh_display
  err=$PWD/qor.err
  "$QOR" "$@" 2>"$err" &
  pid=$!
  pids+=("$pid")
}

# The first visible window of pid whose name matches (empty: any), waited for
# up to 30 s; when none comes, says on the error stream whether pid still
# runs and what the program wrote there.
window_of() {
  local name=${2:-}
  local w
  for _ in $(seq 1 300); do
    if [ -n "$name" ]; then
      w=$(xdotool search --all --onlyvisible --pid "$1" --name "$name" 2>/dev/null | head -n 1)
    else
      w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    fi
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  {
    local state="no longer running"
    kill -0 "$1" 2>/dev/null && state="still running"
    echo "# no window${name:+ named \"$name\"} of process $1 after 30 s; it is $state"
    echo "# its error stream (${err:-none}):"
    [ -n "${err:-}" ] && sed 's/^/#   /' "$err" 2>/dev/null
  } >&2
  return 1
}

# Windows of pid now visible, one a line.
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null; }

# Waits until pid has a visible window with an empty title (a message box).
message_box_of() {
  local w
  for _ in $(seq 1 100); do
    for w in $(windows_of "$1"); do
      [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Position of window w: sets WX, WY.
origin_of() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X
  WY=$Y
}

# Clicks at (x, y) inside window w.
click_in() {
  origin_of "$1"
  xdotool mousemove $((WX + $2)) $((WY + $3)) click 1
  sleep 0.3
}

keys() {
  xdotool key --delay 80 "$@"
  sleep 0.4
}

# Waits up to 10 s for pid to end; its exit status in status.
wait_end() {
  for _ in $(seq 1 100); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; status=$?; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s for a file to appear.
wait_file() {
  for _ in $(seq 1 100); do
    [ -s "$1" ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  return 1
}

# Ends every qor started here and waits for it, so that no window of it is
# left for the next one to meet.
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  pids=()
}

# Menu choices: File opens with a click; keys then walk its items.
file_menu() {
  click_in "$1" 50 35
  keys "${@:2}"
}

finish() {
  stop_all
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
