#!/usr/bin/env bash
# The start-up measurement hook: with KALDO_QUIT_AFTER_FIRST_PAINT set, the viewer started in a
# fixture catalogue folder on the offscreen platform says "painted" on standard output once its
# first galaxy is painted, then ends by itself with status 0 (scripts/bench times start-ups so).
# usage: first_paint_quit_test.sh VIEWER FIXTURE_FOLDER
set -euo pipefail
viewer=$1
folder=$2

# The window's place is remembered at the end: in a private settings folder, not the user's.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
cd "$folder"
status=0
said=$(XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=offscreen KALDO_NO_ERROR_DIALOG=1 KALDO_QUIT_AFTER_FIRST_PAINT=1 timeout 60 "$viewer") || status=$?
if [[ $status -ne 0 ]]; then
  echo "expected the viewer to quit with status 0 after its first paint, got $status (124: still running)" >&2
  exit 1
fi
if [[ $said != painted ]]; then
  echo "expected the viewer to say \"painted\" on standard output, it said: $said" >&2
  exit 1
fi
echo "ok: the viewer quit after its first paint"
