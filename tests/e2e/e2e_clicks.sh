#!/usr/bin/env bash
# Quick gestures in the real qor program: one xdotool command sends the
# pointer's movement and the button together, so the toolkit hands the
# movement over only after the press or the release. Each must act on what
# lies under its own position.
# Usage: e2e_clicks.sh QOR
set -u
QOR=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
enter_work_folder

# Window position of grid cell (gx, gy) at zoom 30 with no scroll.
cell() {
  PX=$((10 + 30 * $1))
  PY=$((60 + 30 * $2))
}

# Rests the pointer on cell (gx, gy), long enough to be seen there.
rest_on() {
  cell "$1" "$2"
  xdotool mousemove --window "$main" "$PX" "$PY"
  sleep 0.3
  xdotool mousemove --window "$main" $((PX + 1)) "$PY"
  sleep 0.4
}

# A flick to cell (gx, gy) and a click there, in one command.
flick_click() {
  cell "$1" "$2"
  xdotool mousemove --window "$main" "$PX" "$PY" click 1
  sleep 0.6
}

# Press where the pointer is, move to cell (gx, gy) and release, in one command.
quick_drag_to() {
  cell "$1" "$2"
  xdotool mousedown 1 mousemove --window "$main" "$PX" "$PY" mouseup 1
  sleep 0.6
}

mode() {  # Ins, Edit, Mov or Del
  case $1 in
    Ins) click_in "$main" 675 35 ;;
    Edit) click_in "$main" 705 35 ;;
    Mov) click_in "$main" 735 35 ;;
    Del) click_in "$main" 765 35 ;;
  esac
}

# No message box came up; one that did is closed.
no_box() {
  local w
  sleep 0.3
  for w in $(windows_of "$pid"); do
    if [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ]; then
      xdotool windowfocus --sync "$w" 2>/dev/null
      keys Return
      return 1
    fi
  done
  return 0
}

# File > Save under the proposed name; the file it wrote, once written.
save() {
  rm -f plan.gt
  file_menu "$main" Down Down Down Return
  keys Return
  wait_file plan.gt
}

# steps 1 (3, 2), 2 (3, 6) and 3 (8, 2), transition 1 (3, 4), no link
cat >plan.gt <<'GT'
Name: plan

Input:
EndInput:

Output:
EndOutput:

Step:
NS: 1 3 2 
NS: 2 3 6 
NS: 3 8 2 
EndStep:

Transition:
1 3 4 FR: TO:  : ""
EndTransition:

Link:
EndLinkTable:

Assertion:
EndAssertion:  

GT
start_qor plan.gt
main=$(window_of "$pid" qor)
check "the editor starts on the chart" test -n "$main"

mode Del
rest_on 3 6
flick_click 12 10
check "Del: no box after a click on empty sheet" no_box
save
check "Del: resting on step 2 and clicking on empty sheet deletes nothing" \
  grep -qx "NS: 2 3 6 " plan.gt

mode Ins
rest_on 3 2
flick_click 12 10
check "Ins: no box after a click on empty sheet" no_box
save
check "Ins: resting on step 1 and clicking on empty sheet inserts step 4 there" \
  grep -qx "NS: 4 12 10 " plan.gt

rest_on 3 4
quick_drag_to 14 12
check "Ins: a quick drag from the transition to empty sheet is no forbidden link" no_box
rest_on 3 2
quick_drag_to 3 4
check "Ins: a quick drag from step 1 to the transition is no forbidden link" no_box
save
check "Ins: the quick drag links step 1 into the transition" \
  grep -q '^1 3 4 FR: (0) TO:  : ""$' plan.gt

mode Mov
rest_on 12 12
cell 8 2
xdotool mousemove --window "$main" "$PX" "$PY" mousedown 1 mousemove --window "$main" 310 210 \
  mouseup 1
sleep 0.6
check "Mov: no box after the quick drag" no_box
save
check "Mov: step 3, pressed and dropped in one gesture, lands under the release" \
  grep -qx "NS: 3 10 5 " plan.gt
check "Mov: the other steps stay" grep -qx "NS: 1 3 2 " plan.gt
check "the editor is still running" kill -0 "$pid"

finish
