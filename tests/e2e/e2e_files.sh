#!/usr/bin/env bash
# Save in the real qor program through a symbolic link, then on a
# write-protected file.
# Usage: e2e_files.sh QOR EXAMPLES_DIR
set -u
QOR=$(realpath "$1")
EXAMPLES=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/e2e_lib.sh"
enter_work_folder

# Waits up to 10 s for two files to be the same.
wait_same() {
  for _ in $(seq 1 100); do
    cmp -s "$1" "$2" && return 0
    sleep 0.1
  done
  return 1
}

# File > Save, accepting the proposed name (the module name, pump.gt).
save() {
  file_menu "$main" Down Down Down Return
  keys Return
}

cp "$EXAMPLES/example.gt" chart.gt
mkdir charts
printf 'the old chart\n' >charts/plan.gt
chmod 0640 charts/plan.gt
ln -s charts/plan.gt pump.gt

start_qor chart.gt
main=$(window_of "$pid" qor)
check "the main window opens" test -n "$main"

save
wait_same chart.gt charts/plan.gt
check "Save writes the file the link names" cmp -s chart.gt charts/plan.gt
check "the link stays a link" test "$(readlink pump.gt)" = charts/plan.gt
check "the linked file keeps its mode" test "$(stat -c %a charts/plan.gt)" = 640
check "no temporary file is left" test -z "$(ls -A charts | grep -v '^plan.gt$')"

printf 'the old chart\n' >charts/plan.gt
chmod 0444 charts/plan.gt
cp charts/plan.gt protected.expected
save
box=$(message_box_of "$pid") || true
check "a write-protected file is refused with an alert" test -n "$box"
[ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null; keys Return; }
check "the write-protected file is left alone" cmp -s protected.expected charts/plan.gt
check "its mode is left alone" test "$(stat -c %a charts/plan.gt)" = 444
check "the link is left alone" test "$(readlink pump.gt)" = charts/plan.gt
check "no temporary file after the refusal" test -z "$(ls -A charts | grep -v '^plan.gt$')"
check "the editor is still running" kill -0 "$pid"

finish
