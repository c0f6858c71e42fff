#!/usr/bin/env bash
# End to end: the viewer's --version, --help and a wrong option, with no display at all (no
# DISPLAY, no WAYLAND_DISPLAY, the X platform asked for): they are answered before Qt starts.
# usage: viewer_command_line_test.sh VIEWER
set -euo pipefail
viewer=$(realpath "$1")
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# Runs the viewer with ARGS; checks its status, and that standard output (or error) starts with
# the expected text while the other stream stays empty.
check() {
  local expected_status=$1 stream=$2 start=$3
  shift 3
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$viewer" "$@" >"$out" 2>"$err" || status=$?
  local shown=$out quiet=$err
  if [[ $stream == err ]]; then shown=$err quiet=$out; fi
  if [[ $status -ne $expected_status || $(head -c ${#start} "$shown") != "$start" || -s $quiet ]]; then
    echo "KALDO_DizIr $*: expected status $expected_status and \"$start\" on std$stream; got status $status" >&2
    echo "-- stdout:" >&2; cat "$out" >&2
    echo "-- stderr:" >&2; cat "$err" >&2
    exit 1
  fi
  echo "ok: KALDO_DizIr $* -> status $status"
}

check 0 out "KALDO_DizIr 1.0.0.0" --version
[[ $(sed -n '2,$p' "$out") == "Licence GPL-3.0-or-later: "* && $(wc -l <"$out") -eq 2 ]] ||
  { echo "--version printed more than its version and licence lines" >&2; exit 1; }
check 0 out "Usage: KALDO_DizIr [FOLDER]" --help
check 2 err "KALDO_DizIr: unknown option '--bogus'" --bogus
grep -q "^Usage: KALDO_DizIr \[FOLDER\]" "$err" || { echo "no usage after the wrong option" >&2; exit 1; }
check 2 err "KALDO_DizIr: only one folder can be given" one two
