#!/usr/bin/env bash
# End to end: the built viewer under a private X server with a real window manager; M opens the
# window "KALDO Sky Map", and a click where the test itself puts a galaxy (its supergalactic
# coordinates from `kaldo export`, through the test's own Hammer-Aitoff formula) shows that galaxy
# in the main window: its PGC label read as a screen reader would (AT-SPI), and the labels that
# Ctrl+C copies to the X clipboard.
# usage: sky_map_test.sh VIEWER FIXTURE_FOLDER KALDO
# Needs xvfb-run (xvfb, xauth), openbox, xdotool, xclip, xwininfo (x11-utils), ImageMagick, python3,
# a D-Bus session (the test is run under dbus-run-session) with the accessibility bus
# (at-spi2-core), and python3-pyatspi.
set -euo pipefail
support=$(dirname "$(realpath "$0")")/../support
source "$support/script_support.sh"
# Debian's pyatspi is installed for /usr/bin/python3, which another python3 in PATH may hide.
atspi_python=/usr/bin/python3
require_tools "xvfb xauth openbox xdotool xclip x11-utils imagemagick python3 dbus-bin" \
  xvfb-run openbox xdotool xclip xwininfo import python3 dbus-send "$atspi_python"
"$atspi_python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is missing for $atspi_python"

viewer=$(realpath "$1")
folder=$(realpath "$2")
kaldo=$(realpath "$3")

if [[ -z ${KALDO_SKY_MAP_IN_XVFB:-} ]]; then
  exec env KALDO_SKY_MAP_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$viewer" "$folder" "$kaldo"
fi

# Settings of its own, so no remembered place or zoom of the map from another run.
start_window_manager_session
work=$XDG_RUNTIME_DIR/work
mkdir "$work"

# The accessibility bus is started before the viewer, which joins it only if it is there.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null ||
  fail "the accessibility bus (at-spi2-core) did not start"

cd "$folder"
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 KALDO_NO_ERROR_DIALOG=1 "$viewer" 2>"$log" &
viewer_pid=$!
pids+=("$viewer_pid")

wait_for "the main window" main_mapped
wait_for "the main window to take the focus" activate "$main"

xdotool key m
map_mapped() { map=$(window_of "KALDO Sky Map") && [[ -n $map ]]; }
wait_for "M to open the sky map" map_mapped

# The map fills its canvas with #0b0f14 from the canvas's top-left corner; the canvas is the
# window less the row of controls above it and a 4-pixel margin.
canvas_found() {
  read -r wx wy ww wh <<<"$(geometry_of "$map")"
  import -window root -crop "${ww}x${wh}+${wx}+${wy}" +repage "$work/map.png" 2>/dev/null || return 1
  top=$(convert "$work/map.png" -crop "1x${wh}+10+0" +repage -depth 8 txt:- |
        awk -F'[ ,:]+' '/#0B0F14/ {print $2; exit}')
  [[ -n $top ]]
}
wait_for "the map to be drawn" canvas_found
canvas_w=$((ww - 8))
canvas_h=$((wh - top - 4))
echo "sky map window at $wx,$wy ${ww}x${wh}; canvas from y $top, ${canvas_w}x${canvas_h}"

"$kaldo" --dir "$folder" export --format csv >"$work/export.csv"
# Hammer-Aitoff, the centre at longitude 0, longitude growing to the left; the whole sky fitted
# to the canvas with 6% room at the sides and 12% above and below. Picks a galaxy that is the
# lowest-numbered at its place and at least 12 pixels from every other place, so the click is
# unambiguous, and prints its number and its screen position.
read -r galaxy px py < <(python3 - "$work/export.csv" "$canvas_w" "$canvas_h" <<'PY'
import csv, math, sys
path, w, h = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
r2 = math.sqrt(2)
scale = min(w / (2 * 2 * r2 * 1.06), h / (2 * r2 * 1.12))
def project(lon, lat):
    l = math.radians(((lon + 180) % 360) - 180)
    b = math.radians(lat)
    d = math.sqrt(1 + math.cos(b) * math.cos(l / 2))
    x = -2 * r2 * math.cos(b) * math.sin(l / 2) / d
    y = r2 * math.sin(b) / d
    return w / 2 + x * scale, h / 2 - y * scale
places = {}
for row in csv.DictReader(open(path, encoding="utf-8")):
    if not row["sgl_deg"] or not row["sgb_deg"]:
        continue
    at = project(float(row["sgl_deg"]), float(row["sgb_deg"]))
    key = (round(at[0], 1), round(at[1], 1))
    places.setdefault(key, []).append((int(row["number"]), at))
for key, members in sorted(places.items(), key=lambda kv: min(m[0] for m in kv[1])):
    number, at = min(members)
    if all(math.dist(at, other) >= 12 for k2, m2 in places.items() if k2 != key for _, other in m2[:1]):
        print(number, round(at[0]), round(at[1]))
        break
PY
)
[[ -n ${galaxy:-} ]] || fail "no galaxy of the fixture stands apart on the map"
echo "clicking galaxy $galaxy at canvas $px,$py"
wait_for "the main window to take the focus" activate "$main"

# A galaxy already shown would make the click prove nothing: the main window moves on first.
expected=$("$kaldo" --dir "$folder" show "$galaxy" | sed -n 's/^pgc: //p')
copy_labels
if [[ $(head -n 1 <<<"$labels") == "$expected" ]]; then
  xdotool key Right
  moved_on() { copy_labels; [[ $(head -n 1 <<<"$labels") != "$expected" ]]; }
  wait_for "Right to show another galaxy" moved_on
fi

wait_for "the sky map to take the focus" activate "$map"
xdotool mousemove --window "$map" "$((4 + px))" "$((top + py))" click 1

wait_for "the main window to take the focus" activate "$main"
shows_it() { copy_labels; [[ $(head -n 1 <<<"$labels") == "$expected" ]]; }
wait_for "the click on the map to show galaxy $galaxy ($expected)" shows_it
# The PGC label as assistive technology reads it: a label named with the PGC text.
reads_it() {
  seen=$("$atspi_python" "$support/accessible_tree.py" "$viewer_pid" 2>&1) || return 1
  awk -F'\t' -v pgc="$expected" '$1 == "label" && $2 == pgc {found = 1} END {exit !found}' <<<"$seen"
}
wait_for "the accessibility tree to read $expected in the main window" reads_it

# Quitting from the main window ends the program though the map is still open.
xdotool key --clearmodifiers ctrl+q
ended() { ! kill -0 "$viewer_pid" 2>/dev/null; }
wait_for "Ctrl+Q to end the viewer with the map open" ended
echo "ok: M opened the sky map; a click at galaxy $galaxy's computed place showed $expected; Ctrl+Q ended it all"
