#!/usr/bin/env bash
# Starts the viewer in a catalogue folder on a private X server (Xvfb), waits until its window
# "Explore KALDO Galaxies" is on screen and painted, and saves that window as a PNG.
# usage: capture_viewer.sh VIEWER CATALOGUE_DIR OUTPUT.png
# Needs xvfb-run (xvfb, xauth), xwininfo (x11-utils) and import/identify (imagemagick).
set -euo pipefail

if [[ $# -ne 3 ]]; then
  echo "usage: $0 VIEWER CATALOGUE_DIR OUTPUT.png" >&2
  exit 2
fi

for tool in xvfb-run xwininfo import identify; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is missing (packages: xvfb xauth x11-utils imagemagick)" >&2
    exit 1
  fi
done

viewer=$(realpath "$1")
folder=$(realpath "$2")
output=$(realpath -m "$3")

if [[ -z ${KALDO_CAPTURE_IN_XVFB:-} ]]; then
  # A screen larger than the window, so the whole 1150 × 800 client area is on it.
  exec env KALDO_CAPTURE_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$viewer" "$folder" "$output"
fi

# The title names the galaxy shown, then this caption.
caption="Explore KALDO Galaxies"
log=$(mktemp)
shot=$(mktemp --suffix=.png)
XDG_RUNTIME_DIR=$(mktemp -d)
# No window place remembered by the user's settings moves or resizes the window.
XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
export XDG_RUNTIME_DIR XDG_CONFIG_HOME
cd "$folder"
# The real X platform, whatever the caller's environment says; a start-up failure must not wait
# for someone to answer its box.
QT_QPA_PLATFORM=xcb KALDO_NO_ERROR_DIALOG=1 "$viewer" 2>"$log" &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$log" "$shot" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

window=""
for ((attempt = 0; attempt < 300; attempt++)); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$0: the viewer ended before its window appeared:" >&2
    cat "$log" >&2
    exit 1
  fi
  if [[ -z $window ]]; then
    window=$(xwininfo -root -tree | awk -v caption="$caption\":" 'index($0, caption) { print $1; exit }')
  fi
  if [[ -n $window ]] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
    # Mapped is not yet painted: a first frame of one flat colour is taken again.
    if import -window "$window" "$shot" 2>/dev/null &&
       [[ $(identify -format '%[fx:standard_deviation > 0.02]' "$shot") == 1 ]]; then
      mkdir -p "$(dirname "$output")"
      cp "$shot" "$output"
      echo "window $window \"$caption\": $(identify -format '%w x %h' "$output") -> $output"
      exit 0
    fi
  fi
  sleep 0.1
done
echo "$0: no painted window \"$caption\" within 30 seconds" >&2
cat "$log" >&2
exit 1
