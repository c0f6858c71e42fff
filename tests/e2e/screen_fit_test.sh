#!/usr/bin/env bash
# End to end under a real window manager (openbox) on a private 1600 × 1000 X server: the viewer at
# QT_SCALE_FACTOR=2, whose designed window would be 2300 × 1600 pixels, opens with its whole frame
# (title bar and borders, read with xwininfo and _NET_FRAME_EXTENTS) on the screen.
# usage: screen_fit_test.sh VIEWER FIXTURE_FOLDER
# Needs xvfb-run (xvfb, xauth), openbox, xdotool and xwininfo/xprop (x11-utils).
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
require_tools "xvfb xauth openbox xdotool x11-utils" xvfb-run openbox xdotool xwininfo xprop

viewer=$(realpath "$1")
folder=$(realpath "$2")

if [[ -z ${KALDO_SCREEN_FIT_IN_XVFB:-} ]]; then
  exec env KALDO_SCREEN_FIT_IN_XVFB=1 xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$viewer" "$folder"
fi

start_window_manager_session

cd "$folder"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 KALDO_NO_ERROR_DIALOG=1 "$viewer" 2>"$log" &
pids+=($!)

wait_for "the main window" main_mapped

# The frame: the client area read with xwininfo, grown by the extents the window manager gives it.
frame_of() {
  local x y w h left right top bottom
  read -r x y w h < <(geometry_of "$1")
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
  [[ -n ${bottom:-} ]] || return 1
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) "$w" "$h"
}
inside() {
  local fx fy fw fh
  frame=$(frame_of "$main") || return 1
  read -r fx fy fw fh _ _ <<<"$frame"
  ((fx >= 0 && fy >= 0 && fx + fw <= 1600 && fy + fh <= 1000))
}
wait_for "the frame to lie inside the 1600 × 1000 screen (it is at $(frame_of "$main" || echo unknown))" inside
read -r fx fy fw fh w h <<<"$frame"
# Fitted, not merely small: as tall as the screen lets it be.
((fh >= 960)) || fail "the window is $w × $h in a frame of $fw × $fh: smaller than the screen needs"
echo "ok: at scale 2 the frame $fw × $fh at $fx, $fy lies inside the 1600 × 1000 screen (client $w × $h)"
