#!/usr/bin/env bash
# The real qor program under X, driven as a user drives it.
# Usage: e2e_editor.sh QOR EXAMPLES_DIR [SCREENSHOT_DIR]
set -u
QOR=$(realpath "$1")
EXAMPLES=$(realpath "$2")
SHOTS=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
enter_work_folder

# -v and -h: the error stream, a message box, exit status 0
for arg in -v -h; do
  start_qor "$arg"
  box=$(message_box_of "$pid") || true
  check "$arg shows a message box" test -n "$box"
  [ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null; keys Return; }
  wait_end "$pid" || status=255
  check "$arg exits with status 0" test "$status" -eq 0
  if [ "$arg" = -v ]; then
    check "-v prints the version" test "$(cat qor.err)" = "qor version: 1.2.5"
  else
    printf 'qor <file.gt>\n\n  or qor -v\n  or qor -h\n\n  -v: version\n  -h: this help\n\n' >usage.expected
    check "-h prints the usage" cmp -s qor.err usage.expected
  fi
done

# Save through the File menu: the proposed name, byte for byte
cp "$EXAMPLES/example.gt" chart.gt
start_qor chart.gt
main=$(window_of "$pid" qor)
check "the main window opens" test -n "$main"
[ -n "$SHOTS" ] && import -window root "$SHOTS/e2e-loaded.png"
file_menu "$main" Down Down Down Return
keys Return
wait_file pump.gt
check "Save writes the chart byte for byte" cmp -s chart.gt pump.gt

# the three exports through the submenu, accepting "export.pdf"
n=0
for walk in "Right Return" "Right Down Return" "Right Down Down Return"; do
  n=$((n + 1))
  rm -f export.pdf
  # shellcheck disable=SC2086
  file_menu "$main" Down Down Down Down $walk
  keys Return
  wait_file export.pdf
  check "export $n passes qpdf --check" quiet qpdf --check export.pdf
  check "export $n renders" quiet pdftoppm -r 20 -png export.pdf "export$n"
  mv export.pdf "export$n.pdf" 2>/dev/null
done
check "portrait page" grep -q "/MediaBox \[0 0 612 810\]" export1.pdf
check "landscape page" grep -q "/MediaBox \[0 0 810 612\]" export2.pdf

# a malformed file chosen with Load: the message, and the chart stays
printf 'Name: bad\nStep:\nthis is not a chart\n' >bad.gt
file_menu "$main" Down Down Return
xdotool type --delay 100 "bad.gt"
sleep 0.4
keys Return
box=$(message_box_of "$pid") || true
check "a malformed file shows a message" test -n "$box"
[ -n "$SHOTS" ] && import -window root "$SHOTS/e2e-syntax-error.png"
[ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null; keys Return; }
check "the log of the malformed file is written" test -s bad.gt.log
rm -f pump.gt
file_menu "$main" Down Down Down Return
keys Return
wait_file pump.gt
check "the open chart survived the failed load" cmp -s chart.gt pump.gt
check "the editor is still running" kill -0 "$pid"

# Quit from the menu
file_menu "$main" Down Down Down Down Down Down Return
wait_end "$pid" || status=255
check "Quit ends the program with status 0" test "$status" -eq 0

# a missing file named on the command line
start_qor missing.gt
box=$(message_box_of "$pid") || true
check "a missing file shows a message" test -n "$box"
[ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null; keys Return; }
sleep 0.5
check "the editor runs on after a missing file" test -n "$(window_of "$pid" qor)"
check "missing file on the error stream" grep -q "FILE NOT FOUND !" qor.err
check "an empty log beside the missing file" test -f missing.gt.log

finish
