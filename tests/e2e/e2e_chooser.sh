#!/usr/bin/env bash
# Names typed key by key, at a person's pace, into the file choosers of the
# real qor program: the file written or loaded is the one typed.
# Usage: e2e_chooser.sh QOR EXAMPLES_DIR
set -u
QOR=$(realpath "$1")
EXAMPLES=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
enter_work_folder

# Types into the chooser that has just opened, then Return.
type_name() {
  sleep 0.8
  xdotool type --delay 250 "$1"
  sleep 0.4
  keys Return
}

cp "$EXAMPLES/example.gt" chart.gt
sed 's/^Name: .*/Name: loaded/' chart.gt >typed.gt
start_qor chart.gt
main=$(window_of "$pid" qor)
check "the main window opens" test -n "$main"

# Save: a relative name over the proposed one
file_menu "$main" Down Down Down Return
type_name s1.gt
wait_file s1.gt
check "Save writes the name typed over the proposal" test -s s1.gt
check "the module takes the typed name" grep -qx "Name: s1" s1.gt

# Export: a relative name over "export.pdf"
file_menu "$main" Down Down Down Down Right Return
type_name out.pdf
wait_file out.pdf
check "Export writes the name typed over export.pdf" qpdf --check out.pdf
check "no export.pdf instead" test ! -e export.pdf

# Load: a name typed into the empty field; then Save proposes its module name
file_menu "$main" Down Down Return
type_name typed.gt
check "no message after loading the typed name" test -z "$(windows_of "$pid" | grep -v "^$main\$")"
file_menu "$main" Down Down Down Return
keys Return
wait_file loaded.gt
check "Load read the file typed" cmp -s typed.gt loaded.gt

# Save: an absolute path (the folder made only now: what the toolkit
# completes from the folder's names would hide the fault above)
mkdir sub
file_menu "$main" Down Down Down Return
type_name "$work/sub/abs.gt"
wait_file sub/abs.gt
check "Save writes the absolute path typed" grep -qx "Name: abs" sub/abs.gt
check "nothing else was written" test -z "$(ls -A | grep -v -x -e chart.gt -e chart.gt.log \
  -e typed.gt -e typed.gt.log -e s1.gt -e out.pdf -e loaded.gt -e sub -e qor.err)"
check "the editor is still running" kill -0 "$pid"

# The list's second line, under "../", and the OK button, in a chooser.
second_line=(40 75)
ok_button=(366 357)

# Save: a click on a listed chart, then a name typed and Return; the clicked
# chart is left as it was
mkdir click
cp chart.gt click/old.gt
file_menu "$main" Down Down Down Return
type_name click
click_in "$(window_of "$pid" "save gt file")" "${second_line[@]}"
type_name renamed.gt
wait_file click/renamed.gt
check "a name typed after a click in the list is the name written" \
  grep -qx "Name: renamed" click/renamed.gt
check "the chart clicked in the list is untouched" cmp -s chart.gt click/old.gt

# A second editor, in a folder of one chart, its home folder the test's own
stop_all
mkdir home pick
sed 's/^Name: .*/Name: picked/' chart.gt >pick/picked.gt
cd pick
HOME="$work/home" start_qor
main=$(window_of "$pid" qor)

# Load right after a cancelled Save opens in the working folder: the chart
# picked from its list is loaded
file_menu "$main" Down Down Down Return
sleep 0.8
keys Escape
file_menu "$main" Down Down Return
sleep 0.8
click_in "$(window_of "$pid" "gt file selection")" "${second_line[@]}"
keys Return
still_open=$(windows_of "$pid" | grep -v "^$main\$")
check "the chart picked after a cancelled Save is loaded" test -z "$still_open"
[ -n "$still_open" ] && keys Escape

# Save: "~/name.gt" and a click on OK write into the home folder
file_menu "$main" Down Down Down Return
sleep 0.8
xdotool type --delay 250 "~/name.gt"
sleep 0.4
click_in "$(window_of "$pid" "save gt file")" "${ok_button[@]}"
wait_file "$work/home/name.gt"
check "OK writes a name typed from the home folder" grep -qx "Name: name" "$work/home/name.gt"
check "what was saved is the chart picked" \
  cmp -s picked.gt <(sed 's/^Name: .*/Name: picked/' "$work/home/name.gt")
check "nothing was written beside the chart" \
  test -z "$(ls -A | grep -v -x -e picked.gt -e picked.gt.log -e qor.err)"
cd "$work"

finish
