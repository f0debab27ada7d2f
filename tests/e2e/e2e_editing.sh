#!/usr/bin/env bash
# Editing a chart with the mouse and the dialogs in the real qor program,
# then saving it and reading the file back.
# Usage: e2e_editing.sh QOR [SCREENSHOT_DIR]
set -u
QOR=$(realpath "$1")
SHOTS=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
enter_work_folder

shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png"; }

# The newest visible window of pid other than the main window.
dialog_of() {
  local w
  for _ in $(seq 1 100); do
    w=$(windows_of "$pid" | grep -v "^$main\$" | tail -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# Centre of grid cell (gx, gy) at zoom 30 with no scroll, in the main window.
cell() {
  CX=$((WX + 10 + 30 * $1))
  CY=$((WY + 60 + 30 * $2))
}

hover() {
  xdotool mousemove "$1" "$2"
  sleep 0.15
  xdotool mousemove $(($1 + 1)) "$2"
  sleep 0.25
}

press_cell() {
  origin_of "$main"
  cell "$1" "$2"
  hover "$CX" "$CY"
  xdotool click 1
  sleep 0.4
}

drag_cells() {  # from (gx, gy) to (gx2, gy2) with the button held
  origin_of "$main"
  cell "$1" "$2"
  hover "$CX" "$CY"
  xdotool mousedown 1
  sleep 0.2
  cell "$3" "$4"
  xdotool mousemove $((CX - 3)) $((CY - 3))
  sleep 0.2
  xdotool mousemove "$CX" "$CY"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.4
}

# Types into the field at (x, y) of window w.
field() {
  click_in "$1" $(($2 + 5)) $(($3 + 5))
  xdotool type --delay 60 "$4"
  sleep 0.2
}

# an empty chart, named so that Save proposes plan.gt
printf 'Name: plan\n\nInput:\nEndInput:\n\nOutput:\nEndOutput:\n\nStep:\nEndStep:\n\nTransition:\n\nEndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:  \n\n' >plan.gt
start_qor plan.gt
main=$(window_of "$pid" qor)
check "the editor starts on an empty chart" test -n "$main"

# declarations: input "a", output "lamp"
click_in "$main" 145 35
keys Down Return
d=$(dialog_of)
field "$d" 80 60 a
click_in "$d" 80 170      # add signal
shot e2e-inputs
click_in "$d" 80 300      # OK
click_in "$main" 145 35
keys Down Down Return
d=$(dialog_of)
field "$d" 80 60 lamp
click_in "$d" 80 170
click_in "$d" 80 300

# Ins: a step, a transition, a step, then the two links
press_cell 3 2
press_cell 3 4
press_cell 3 6
drag_cells 3 2 3 4
drag_cells 3 4 3 6
shot e2e-inserted

# Edit: the transition's condition, then the first step's type and action
click_in "$main" 705 35
press_cell 3 4
d=$(dialog_of)
check "the transition dialog opens" test "$(xdotool getwindowname "$d")" = "TRANSITION CONDITION"
field "$d" 300 20 a
shot e2e-transition-dialog
click_in "$d" 65 100      # Ok
press_cell 3 2
d=$(dialog_of)
click_in "$d" 125 35      # type I
field "$d" 20 90 lamp
shot e2e-step-dialog
click_in "$d" 65 430      # Ok
sleep 0.5
shot e2e-edited

# Save under the proposed name, then read the file back
file_menu "$main" Down Down Down Return
keys Return
for _ in $(seq 1 100); do grep -q "IS:" plan.gt && break; sleep 0.1; done
cat >expected.gt <<'GT'
Name: plan

Input:
"a": bool
EndInput:

Output:
"lamp": bool
EndOutput:

Step:
IS: 1 3 2 
Action:
0 "N" : "1"
EndAction:
NS: 2 3 6 
EndStep:

Transition:
1 3 4 FR: (0) TO: (1)  : "a"
EndTransition:

GT
head -n 22 plan.gt >got.gt
check "the saved chart holds what was drawn" cmp -s expected.gt got.gt
[ -f got.gt ] && ! cmp -s expected.gt got.gt && diff expected.gt got.gt | head -n 20
check "the saved chart has its two links" test "$(grep -c BeginLink plan.gt)" -eq 2
stop_all

# the saved file loads without a message
start_qor plan.gt
main=$(window_of "$pid" qor)
sleep 1
check "the saved chart loads again" test -z "$(windows_of "$pid" | grep -v "^$main\$")"
check "no load error" test -z "$(grep -e 'ERROR' -e 'syntax error' qor.err)"
shot e2e-reloaded

finish
