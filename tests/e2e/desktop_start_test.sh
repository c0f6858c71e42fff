#!/usr/bin/env bash
# End to end, as a user starts the program from the desktop menu: the build is installed into a
# temporary prefix, HOME and the XDG folders point at temporary folders, and the menu entry's
# Exec line is run from / on a private X server (Xvfb) with a window manager (openbox).
#   1. With a catalogue in $XDG_DATA_HOME/kaldo-explorer/catalogue, the main window appears.
#   2. With no catalogue anywhere, the "No KALDO catalogue" dialog appears; Alt+M (its
#      "Make sample catalogue" button) runs the installed kaldo-sample, and the main window then
#      shows a galaxy: the viewer's first-paint hook says "painted" once its picture is drawn.
#   3. The installed command finds the SAMP client's XML-RPC module beside it: with a hub that
#      is not there, it is the registration that fails, not the loading.
# usage: desktop_start_test.sh BUILD_DIR FIXTURE_TOOL
set -euo pipefail
source "$(dirname "$(realpath "$0")")/../support/script_support.sh"
require_tools "xvfb xauth x11-utils xdotool openbox cmake" xvfb-run xwininfo xprop xdotool openbox cmake

build=$(realpath "$1")
fixture_tool=$(realpath "$2")
if [[ -z ${KALDO_TEST_IN_XVFB:-} ]]; then
  exec env KALDO_TEST_IN_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$fixture_tool"
fi

work=$(mktemp -d)
# Programs run from the prefix: it lies in the build tree, which may run programs where the
# temporary folder (mounted noexec) may not.
prefix=$(mktemp -d "$build/desktop-start-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work" "$prefix"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

# The window manager keeps the system's own data folders, where its theme is.
explain_failure() { cat "$work/openbox.log" "$work/err" 2>/dev/null || true; }
start_openbox "$work/openbox.log"

export HOME=$work/home
export XDG_DATA_HOME=$HOME/.local/share XDG_CONFIG_HOME=$HOME/.config XDG_DATA_DIRS=$prefix/share
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
catalogue=$XDG_DATA_HOME/kaldo-explorer/catalogue

# The Exec line as a desktop would run it: split into words, field codes (%f, %U...) dropped.
desktop=$prefix/share/applications/kaldo-explorer.desktop
read -ra words <<<"$(sed -n 's/^Exec=//p' "$desktop")"
command=()
for word in "${words[@]}"; do
  [[ $word == %? ]] || command+=("$word")
done
start_from_menu() {
  (cd / && exec env PATH="$prefix/bin:$PATH" QT_QPA_PLATFORM=xcb "${command[@]}") >"$work/out" 2>"$work/err" &
  pids+=($!)
  viewer=$!
}

# Prints the id of the mapped window whose title ends with this caption, or nothing.
mapped_window() {
  local window
  window=$(xwininfo -root -tree | awk -v caption="$1\":" 'index($0, caption) { print $1; exit }')
  if [[ -n $window ]] && xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    echo "$window"
  fi
}

# Waits up to `limit` tenths of a second for the window; fails if the viewer ends first.
wait_for_window() {
  local caption=$1 limit=$2 window
  for ((attempt = 0; attempt < limit; attempt++)); do
    window=$(mapped_window "$caption")
    if [[ -n $window ]]; then
      echo "$window"
      return 0
    fi
    if ! kill -0 "$viewer" 2>/dev/null; then
      echo "$0: the viewer ended before \"$caption\" appeared:" >&2
      cat "$work/err" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "$0: no window \"$caption\" within $((limit / 10)) seconds" >&2
  cat "$work/err" >&2
  return 1
}

# 1. A catalogue in the user's data folder, started from the menu in /.
"$fixture_tool" "$catalogue"
start_from_menu
wait_for_window "Explore KALDO Galaxies" 300 >/dev/null
echo "ok: started from / with the catalogue in $catalogue, the main window appeared"
kill "$viewer"
wait "$viewer" 2>/dev/null || true

# 2. No catalogue anywhere: the dialog, then Make sample catalogue.
rm -rf "$catalogue"
KALDO_QUIT_AFTER_FIRST_PAINT=1 start_from_menu
dialog=$(wait_for_window "No KALDO catalogue" 300)
if [[ -n $(mapped_window "Explore KALDO Galaxies") ]]; then
  echo "$0: the main window appeared beside the dialog" >&2
  exit 1
fi
echo "ok: no catalogue anywhere, the dialog appeared"
# The key goes to the window that has the focus, so the dialog must have it first.
dialog_active() {
  timeout 5 xdotool windowactivate "$dialog" >/dev/null 2>&1 || true
  # xwininfo names windows in hexadecimal, xdotool in decimal.
  [[ $(xdotool getactivewindow 2>/dev/null) == "$((dialog))" ]]
}
wait_for "the dialog to take the focus" dialog_active
xdotool key --clearmodifiers alt+m
# Making the sample takes seconds (minutes under the sanitizers); the hook ends the viewer once
# the first galaxy is drawn.
for ((attempt = 0; attempt < 6000; attempt++)); do
  kill -0 "$viewer" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$viewer" 2>/dev/null; then
  echo "$0: no galaxy painted within 10 minutes of Make sample catalogue" >&2
  cat "$work/err" >&2
  exit 1
fi
status=0
wait "$viewer" || status=$?
if [[ $status -ne 0 || $(cat "$work/out") != painted ]]; then
  echo "$0: expected the first galaxy painted and status 0, got status $status, output:" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
fi
if [[ ! -f $catalogue/data/KALDO_HyperLeda.txt ]]; then
  echo "$0: no sample catalogue in $catalogue" >&2
  exit 1
fi
echo "ok: Make sample catalogue wrote $catalogue and the main window showed a galaxy"

# 3. Nothing listens on port 1 of the loopback interface, so the registration itself must fail.
printf 'samp.secret=s\nsamp.hub.xmlrpc.url=http://127.0.0.1:1/xmlrpc\nsamp.profile.version=1.3\n' >"$work/lock"
status=0
SAMP_HUB="std-lockurl:file://$work/lock" "$prefix/bin/kaldo" --dir "$catalogue" samp send-position 1 \
  >"$work/out" 2>"$work/err" || status=$?
if [[ $status -ne 6 ]] || ! grep -q 'is stale: no hub answers at' "$work/err"; then
  echo "$0: expected the installed kaldo to find the lock file stale (exit 6), got status $status:" >&2
  cat "$work/err" >&2
  exit 1
fi
echo "ok: the installed kaldo loaded its SAMP module and reached for the hub"
