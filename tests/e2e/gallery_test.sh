#!/usr/bin/env bash
# End to end, keyboard only, read back through the accessibility tree (AT-SPI) as a screen reader
# would: the built viewer on the sample catalogue under a private X server, D-Bus session and
# window manager (openbox). G opens "KALDO Gallery" on the whole catalogue; Tab reaches the
# choices labelled "Family:" and "Stage:", where typing b and c choose Family B and Stage c; the
# count the gallery then shows must be the number of galaxies `kaldo export --subset Family_B
# --subset Stage_c` writes. Back on the grid, Home and Right show the intersection's first and
# second galaxy in the main window, read from its title.
# usage: gallery_test.sh VIEWER SAMPLE_FOLDER KALDO
# Needs xvfb-run (xvfb, xauth), openbox, xdotool, xprop (x11-utils), dbus-run-session and
# dbus-send (dbus-bin, dbus-daemon), the accessibility bus (at-spi2-core), python3-pyatspi.
set -euo pipefail
support=$(dirname "$(realpath "$0")")/../support
source "$support/script_support.sh"
# Debian's pyatspi is installed for /usr/bin/python3, which another python3 in PATH may hide.
python=/usr/bin/python3
require_tools "xvfb xauth openbox xdotool x11-utils dbus-bin dbus-daemon python3" \
  xvfb-run openbox xdotool xprop dbus-run-session dbus-send "$python"
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing for $python"

viewer=$(realpath "$1")
folder=$(realpath "$2")
kaldo=$(realpath "$3")

if [[ -z ${KALDO_GALLERY_IN_XVFB:-} ]]; then
  exec env KALDO_GALLERY_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1200x24" \
    dbus-run-session -- "$0" "$viewer" "$folder" "$kaldo"
fi

start_window_manager_session

# What the test expects, from the command line: the size of Family B, then of its intersection
# with Stage c and the PGC texts of that intersection's first two galaxies, in catalogue order.
members() {
  "$kaldo" --dir "$folder" export --format csv "$@" | "$python" -c '
import csv, sys
rows = list(csv.DictReader(sys.stdin))
print(len(rows), *(row["pgc"].strip() for row in rows[:2]), sep="\n")'
}
mapfile -t found < <(members --subset Family_B)
family_b=${found[0]:-}
mapfile -t found < <(members --subset Family_B --subset Stage_c)
both=${found[0]:-} first=${found[1]:-} second=${found[2]:-}
[[ -n $family_b && -n $second ]] || fail "the sample has fewer than two galaxies of Family B and Stage c ($both)"
echo "kaldo export: $family_b galaxies of Family B, $both of them of Stage c, first $first, then $second"

# The accessibility bus is started before the viewer, which joins it only if it is there.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  fail "the accessibility bus (at-spi2-core) did not start"

cd "$folder"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 KALDO_NO_ERROR_DIALOG=1 "$viewer" 2>"$log" &
viewer_pid=$!
pids+=("$viewer_pid")

# Reads the viewer's windows and all within the gallery into `seen` (shown on failure); each
# reader below reads it anew.
read_tree() { seen=$("$python" "$support/accessible_tree.py" "$viewer_pid" "KALDO Gallery" 2>&1); }
# `focus`: "ROLE<TAB>NAME<TAB>LABEL" of the object with the keyboard focus, in the tree last read.
focus_seen() {
  focus=$(awk -F'\t' '$4 == "focused" {print $1 "\t" $2 "\t" $3; exit}' <<<"${seen:-}")
  [[ -n $focus ]]
}
read_focus() { read_tree && focus_seen; }
focus_moved() { read_focus && [[ $focus != "$1" ]]; }
count_is() {
  read_tree || return 1
  [[ $(awk -F'\t' '$1 == "label" && $2 ~ /^[0-9]+ galax(y|ies)$/ {print $2}' <<<"$seen") == "$1" ]]
}
# The main window's title names the galaxy it shows: "PGC 123 · NGC 4 — Explore KALDO Galaxies".
main_shows() {
  read_tree || return 1
  local title
  title=$(awk -F'\t' '$2 ~ / — Explore KALDO Galaxies$/ {print $2; exit}' <<<"$seen")
  title=${title%% — *}
  [[ ${title%% · *} == "$1" ]]
}
# Presses KEY (Tab or shift+Tab) until the focus is on the object whose field $2 (2: its name,
# 3: the label naming it) is $3; each press waits until the focus has left where it was.
press_until_focus() {
  local key=$1 field=$2 wanted=$3 presses before
  # The tree read last, after the last key had taken effect, shows the focus as it is.
  focus_seen || wait_for "the focus to be read" read_focus
  for ((presses = 0; presses < 20; presses++)); do
    [[ $(cut -f "$field" <<<"$focus") == "$wanted" ]] && return 0
    before=$focus
    xdotool key "$key"
    wait_for "$key to move the focus on from $(tr '\t' ' ' <<<"$before")" focus_moved "$before"
  done
  fail "twenty presses of $key never reached \"$wanted\""
}

wait_for "the main window" main_mapped
wait_for "the main window to take the focus" activate "$main"
xdotool key g
gallery_mapped() { gallery=$(window_of "KALDO Gallery") && [[ -n $gallery ]]; }
wait_for "G to open the gallery" gallery_mapped
wait_for "the gallery to take the focus" activate "$gallery"
wait_for "the gallery to count the whole catalogue" count_is "4458 galaxies"

press_until_focus Tab 3 "Family:"
xdotool key b
wait_for "b in the Family choice to count $family_b galaxies" count_is "$family_b galaxies"
press_until_focus Tab 3 "Stage:"
xdotool key c
wait_for "c in the Stage choice to count $both galaxies" count_is "$both galaxies"

# Back past the other choices, the shorter way round to the grid.
press_until_focus shift+Tab 2 "Galaxies"
xdotool key Home
wait_for "Home on the grid to show $first in the main window" main_shows "$first"
xdotool key Right
wait_for "Right on the grid to show $second in the main window" main_shows "$second"
echo "ok: G, then b and c in the Family and Stage choices, counted $both galaxies; Home and Right showed $first and $second"
