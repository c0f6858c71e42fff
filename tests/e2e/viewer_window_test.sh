#!/usr/bin/env bash
# End to end: the built viewer, started in a fixture catalogue folder under Xvfb, shows its
# window "Explore KALDO Galaxies" with a client area of 1150 × 800, which is captured.
# usage: viewer_window_test.sh VIEWER FIXTURE_FOLDER OUTPUT.png
set -euo pipefail
here=$(dirname "$(realpath "$0")")
viewer=$1
folder=$2
output=$3

"$here/capture_viewer.sh" "$viewer" "$folder" "$output"

size=$(identify -format '%w %h' "$output")
if [[ $size != "1150 800" ]]; then
  echo "expected a 1150 × 800 window, got $size" >&2
  exit 1
fi
echo "ok: window captured in $output"
