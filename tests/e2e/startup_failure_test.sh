#!/usr/bin/env bash
# End to end: the built viewer, named a folder without data/ under Xvfb, ends with exit status 1
# and the file-open error (full path of the first data file and the system's reason) on standard
# error; shown its box, it puts up "Application Error" and never its main window. Started with
# no folder and no catalogue anywhere, and no one to answer a dialog, it lists where it looked.
# usage: startup_failure_test.sh VIEWER
set -euo pipefail

for tool in xvfb-run xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is missing (packages: xvfb xauth x11-utils)" >&2
    exit 1
  fi
done

viewer=$(realpath "$1")
if [[ -z ${KALDO_TEST_IN_XVFB:-} ]]; then
  exec env KALDO_TEST_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$viewer"
fi

folder=$(mktemp -d)
errors=$(mktemp)
# Private runtime, data and settings folders: Qt has nothing of its own to say on standard
# error, and no catalogue of the user's or the system's is found.
home=$(mktemp -d)
export XDG_RUNTIME_DIR=$home/runtime XDG_DATA_HOME=$home/share XDG_DATA_DIRS=$home/system XDG_CONFIG_HOME=$home/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
pid=""
cleanup() {
  if [[ -n $pid ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$folder" "$errors" "$home"
}
trap cleanup EXIT
cd "$folder"

# 1. A folder named without data/, without its box: status and message.
status=0
QT_QPA_PLATFORM=xcb KALDO_NO_ERROR_DIALOG=1 "$viewer" "$folder" 2>"$errors" || status=$?
expected="Cannot open file \"$folder/data/KALDO_PGC.txt\". No such file or directory"
if [[ $status -ne 1 ]]; then
  echo "expected exit status 1, got $status" >&2
  exit 1
fi
if [[ $(cat "$errors") != "$expected" ]]; then
  echo "expected on standard error: $expected" >&2
  echo "got: $(cat "$errors")" >&2
  exit 1
fi
echo "ok: exit status 1 with: $expected"

# 2. No folder, no catalogue anywhere, and no dialog: where it looked, then status 1.
status=0
QT_QPA_PLATFORM=xcb KALDO_NO_ERROR_DIALOG=1 "$viewer" 2>"$errors" || status=$?
if [[ $status -ne 1 ]] || ! grep -qx "No KALDO catalogue was found: .*" "$errors" ||
   ! grep -qxF "  $folder (working directory)" "$errors" ||
   ! grep -qxF "  $XDG_DATA_HOME/kaldo-explorer/catalogue (XDG_DATA_HOME)" "$errors"; then
  echo "expected status 1 and the folders looked in, got status $status and:" >&2
  cat "$errors" >&2
  exit 1
fi
echo "ok: exit status 1 with the folders looked in"

# 3. With its box: "Application Error" appears and the main window does not. The box waits for
# a click that no one gives here, so the viewer this script started is ended by its id.
QT_QPA_PLATFORM=xcb "$viewer" "$folder" 2>"$errors" &
pid=$!
for ((attempt = 0; attempt < 300; attempt++)); do
  tree=$(xwininfo -root -tree)
  if grep -q '"Application Error":' <<<"$tree"; then
    if grep -q 'Explore KALDO Galaxies":' <<<"$tree"; then
      echo "the main window appeared beside the start-up error box" >&2
      exit 1
    fi
    echo "ok: \"Application Error\" shown, no main window"
    exit 0
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the viewer ended without showing \"Application Error\"; its standard error:" >&2
    cat "$errors" >&2
    exit 1
  fi
  sleep 0.1
done
echo "no \"Application Error\" box within 30 seconds" >&2
exit 1
