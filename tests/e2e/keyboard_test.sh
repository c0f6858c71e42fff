#!/usr/bin/env bash
# End to end, keyboard only: the built viewer in a fixture catalogue folder on a private X server
# with a real window manager (openbox). Right, then Left, then Return in the search box, each read
# back through the window's labels as Ctrl+C copies them to the X clipboard; the About window
# opened by F1, moved and resized, closed by Escape and opened again comes back where it was.
# usage: keyboard_test.sh VIEWER FIXTURE_FOLDER KALDO
# Needs xvfb-run (xvfb, xauth), openbox, xdotool, xclip and xwininfo/xprop (x11-utils).
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
require_tools "xvfb xauth openbox xdotool xclip x11-utils" xvfb-run openbox xdotool xclip xwininfo xprop

viewer=$(realpath "$1")
folder=$(realpath "$2")
kaldo=$(realpath "$3")

if [[ -z ${KALDO_KEYBOARD_IN_XVFB:-} ]]; then
  exec env KALDO_KEYBOARD_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$viewer" "$folder" "$kaldo"
fi

start_window_manager_session

cd "$folder"
QT_QPA_PLATFORM=xcb KALDO_NO_ERROR_DIALOG=1 "$viewer" 2>"$log" &
viewer_pid=$!
pids+=("$viewer_pid")

wait_for "the main window" main_mapped
wait_for "the main window to take the focus" activate "$main"

pgc_of() { "$kaldo" --dir "$folder" show "$1" | sed -n 's/^pgc: //p'; }
shown_number() { sed -n '1s/^PGC 0*//p' <<<"$labels"; }

copy_labels
start=$(shown_number)
[[ $(head -n 1 <<<"$labels") == "$(pgc_of "$start")" ]] || fail "the first galaxy's labels do not read as galaxy $start"
first_labels=$labels
expected_next=$((start % 4458 + 1))

xdotool key Right
labels_after() { copy_labels; [[ $(head -n 1 <<<"$labels") == "$1" ]]; }
wait_for "Right to show galaxy $expected_next" labels_after "$(pgc_of "$expected_next")"

xdotool key Left
wait_for "Left to show galaxy $start again" labels_after "$(pgc_of "$start")"
[[ $labels == "$first_labels" ]] || fail "after Right and Left the labels differ from the first galaxy's"

xdotool key --clearmodifiers ctrl+f
xdotool type --delay 20 0000003
xdotool key Return
wait_for "Return in the search box to show galaxy 3" labels_after "$(pgc_of 3)"

# The About window: F1 opens it; moved and resized by the window manager, closed by Escape, it
# comes back with the same place and size after F1 again.
caption="About Exploring the KALDO Galaxies"
xdotool key F1
about_mapped() { about=$(window_of "$caption") && [[ -n $about ]]; }
wait_for "F1 to open the About window" about_mapped

xdotool windowsize "$about" 700 520
xdotool windowmove "$about" 420 260
settled() {
  local now
  now=$(geometry_of "$about")
  [[ $now == "${placed:-}" && $now == *" 700 520" ]] && return 0
  placed=$now
  return 1
}
wait_for "the About window to settle at its new place" settled
echo "About window placed at: $placed"

wait_for "the About window to take the focus" activate "$about"
xdotool key Escape
about_hidden() { [[ -z $(window_of "$caption") ]]; }
wait_for "Escape to close the About window" about_hidden
kill -0 "$viewer_pid" 2>/dev/null || fail "closing the About window ended the program"

wait_for "the main window to take the focus" activate "$main"
xdotool key F1
wait_for "F1 to open the About window again" about_mapped
reopened() { [[ $(geometry_of "$about") == "$placed" ]]; }
wait_for "the About window to come back at $placed (it is at $(geometry_of "$about"))" reopened

echo "ok: Right, Left and Return read back through the labels; About closed by Escape came back at $placed"
