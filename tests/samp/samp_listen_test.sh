#!/usr/bin/env bash
# `kaldo samp listen` with real hubs on a private lock file: JSAMP's hub first, then astropy's in
# its place. Messages sent with `jsamp messagesender` reach the listener, each printed as a line
# and answered; malformed rows get an error reply and change nothing; when the hub stops, a plain
# listener exits and a staying one registers again with the next hub by itself; Ctrl+C ends it.
# usage: samp_listen_test.sh KALDO FIXTURE_FOLDER
# Needs jsamp (package jsamp) and python3-astropy.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../support/script_support.sh"
require_tools "jsamp" jsamp
kaldo=$(realpath "$1")
catalogue=$(realpath "$2")

start_private_work

export SAMP_HUB="std-lockurl:file://$work/lock"

# send MTYPE [-param NAME VALUE]...: a synchronous call through the running hub; prints the reply.
# (jsamp passes its arguments on unquoted: no value may hold a space.)
send() {
  local mtype=$1
  shift
  timeout 60 jsamp messagesender -mtype "$mtype" "$@" -mode sync 2>&1 || true
}
# registered TIMES FILE...: each listener writing a FILE has registered TIMES times.
registered() {
  local times=$1 file
  shift
  for file in "$@"; do
    [[ $(grep -c "^registered with the SAMP hub at " "$file") == "$times" ]] || return 1
  done
}

jsamp hub -mode no-gui -profiles std >"$work/jsamp-hub.log" 2>&1 &
jsamp_pid=$!
pids+=("$jsamp_pid")
wait_for "JSAMP's lock file" test -s "$work/lock"

"$kaldo" --dir "$catalogue" samp listen --stay >"$work/stay.out" 2>"$work/stay.log" &
stay_pid=$!
pids+=("$stay_pid")
"$kaldo" --dir "$catalogue" samp listen >"$work/plain.out" 2>"$work/plain.log" &
plain_pid=$!
pids+=("$plain_pid")
wait_for "both listeners to register" registered 1 "$work/stay.out" "$work/plain.out"

# The position of PGC 005 in the fixture, as `kaldo samp send-position 5` sends it.
said=$(send coord.pointAt.sky -param ra 187.70593 -param dec 12.391123)
[[ $said == *samp.ok* ]] || fail "pointAt was not taken: $said"
said=$(send table.highlight.row -param table-id kaldo-Class_S-1 -param url file:///t.vot -param row 1)
[[ $said == *samp.ok* ]] || fail "highlight.row was not taken: $said"
said=$(send table.load.votable -param url file:///t.vot -param table-id t2 -param name Class_S)
[[ $said == *samp.ok* ]] || fail "load.votable was not taken: $said"
for row in -1 1000000000; do
  said=$(send table.highlight.row -param table-id kaldo-Class_S-1 -param row "$row")
  [[ $said == *samp.error* && $said == *"param row is outside 0 to 999999: $row"* ]] ||
    fail "row $row was not refused by name: $said"
done
said=$(send samp.app.ping)
[[ $said == *samp.ok* ]] || fail "the listener stopped answering after the refusals: $said"
for out in stay plain; do
  for line in "coord.pointAt.sky from c[0-9]*: ra 187.70593 dec 12.391123" \
              "table.highlight.row from c[0-9]*: row 1 table-id kaldo-Class_S-1 url file:///t.vot" \
              "table.load.votable from c[0-9]*: url file:///t.vot table-id t2 name Class_S" \
              "table.highlight.row from c[0-9]*: refused: param row is outside 0 to 999999: 1000000000"; do
    wait_for "'$line' from the $out listener" grep -q "^$line\$" "$work/$out.out"
  done
done

# JSAMP's hub stops: it says so, and the plain listener exits with status 0.
kill "$jsamp_pid"
wait "$plain_pid" || fail "the plain listener exited with status $? when the hub stopped"
grep -q "samp.hub.event.shutdown" "$work/plain.out" || fail "the plain listener did not hear the hub stop"
wait_for "JSAMP's hub to take its lock file away" test ! -e "$work/lock"

# astropy's hub takes its place: the staying listener registers with it by itself.
bash "$here/../cli/with_astropy.sh" "$here/astropy_hub.py" "$work/lock" >"$work/astropy-hub.log" 2>&1 &
pids+=($!)
wait_for "astropy's lock file" test -s "$work/lock"
wait_for "the staying listener to register again" registered 2 "$work/stay.out"
said=$(send coord.pointAt.sky -param ra 10.5 -param dec -20.25)
[[ $said == *samp.ok* ]] || fail "pointAt through astropy's hub was not taken: $said"
wait_for "the position through astropy's hub" grep -q "^coord.pointAt.sky from cli#[0-9]*: ra 10.5 dec -20.25$" "$work/stay.out"

# Ctrl+C ends it, unregistered: astropy's hub reports the client gone.
kill -INT "$stay_pid"
wait "$stay_pid" || fail "the staying listener exited with status $? on Ctrl+C"
[[ ! -s $work/stay.log ]] || fail "the staying listener complained: $(cat "$work/stay.log")"
echo "ok: kaldo samp listen heard JSAMP's hub, then astropy's, and refused the malformed rows"
