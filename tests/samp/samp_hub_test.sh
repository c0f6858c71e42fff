#!/usr/bin/env bash
# A real SAMP hub (JSAMP's, headless, with a private lock file through SAMP_HUB) and a recording
# client (samp_recorder.py): `kaldo samp` and then the window (offscreen) send a position and a
# subset, and the recorder must have got both, with their parameters, and have read each table
# back as a VOTable of the subset's rows. With the hub stopped, `kaldo samp` says so.
# usage: samp_hub_test.sh KALDO FIXTURE_FOLDER WINDOW_TEST
# Needs jsamp (package jsamp) and python3.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../support/script_support.sh"
require_tools "jsamp python3" jsamp python3
kaldo=$(realpath "$1")
catalogue=$(realpath "$2")
window_test=$(realpath "$3")

start_private_work

export SAMP_HUB="std-lockurl:file://$work/lock"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

jsamp hub -mode no-gui -profiles std >"$work/hub.log" 2>&1 &
hub_pid=$!
pids+=("$hub_pid")
wait_for "the hub's lock file" test -s "$work/lock"

record="$work/record.jsonl"
python3 "$here/samp_recorder.py" "$record" >"$work/recorder.log" 2>&1 &
pids+=($!)
wait_for "the recording client" grep -q ready "$work/recorder.log"

said=$("$kaldo" --dir "$catalogue" samp send-position 5) || fail "kaldo samp send-position failed: $said"
[[ $said == "Sent the position of PGC 005 to kaldo-test-recorder: pointed there." ]] || fail "send-position said: $said"
said=$("$kaldo" --dir "$catalogue" samp send-table --subset Class_S) || fail "kaldo samp send-table failed: $said"
[[ $said == "Sent KALDO Class Spirals (2 galaxies) to kaldo-test-recorder: loaded." ]] || fail "send-table said: $said"

QT_QPA_PLATFORM=offscreen KALDO_NO_ERROR_DIALOG=1 KALDO_SAMP_RECORD="$record" \
  "$window_test" sendsToARealHub >"$work/window-test.log" 2>&1 || fail "the window's SAMP test failed"
grep -q "PASS   : SampWindowTest::sendsToARealHub()" "$work/window-test.log" || fail "the window's SAMP test did not run"

# Two of each message, from two senders (the command, then the window), each as the window shows it.
wait_for "four messages recorded" test "$(wc -l <"$record" 2>/dev/null || echo 0)" -ge 4
python3 - "$record" <<'PY' || fail "the recorded messages are not as sent"
import json, sys
entries = [json.loads(line) for line in open(sys.argv[1])]
positions = [e for e in entries if e["mtype"] == "coord.pointAt.sky"]
tables = [e for e in entries if e["mtype"] == "table.load.votable"]
assert len(positions) == 2 and len(tables) == 2, entries
for p in positions:
    assert p["params"] == {"ra": "187.70593", "dec": "12.391123"}, p
assert tables[0]["params"]["table-id"] != tables[1]["params"]["table-id"], tables
for t in tables:
    params = t["params"]
    assert params["table-id"].startswith("kaldo-Class_S-"), params
    assert params["name"] == "KALDO Class Spirals (2 galaxies)", params
    assert params["url"].startswith("file://localhost/"), params
    assert t["table"].get("rows") == 2 and t["table"].get("version") == "1.4", t["table"]
    assert t["table"]["units"].get("ra_deg") == "deg", t["table"]
print("recorded:", len(entries), "messages as sent")
PY

kill "$hub_pid"
wait "$hub_pid" 2>/dev/null || true
wait_for "the hub to take its lock file away" test ! -e "$work/lock"
status=0
said=$("$kaldo" --dir "$catalogue" samp send-position 5 2>&1) || status=$?
[[ $status -eq 6 && $said == *"No SAMP hub is running"* ]] || fail "without a hub: status $status, said: $said"
# A failed send takes its table away with it.
rm -f "$TMPDIR"/*.vot
status=0
said=$("$kaldo" --dir "$catalogue" samp send-table --subset Class_S 2>&1) || status=$?
[[ $status -eq 6 ]] || fail "send-table without a hub: status $status, said: $said"
[[ -z $(ls "$TMPDIR"/*.vot 2>/dev/null) ]] || fail "a failed send-table left $(ls "$TMPDIR"/*.vot)"
echo "ok: kaldo samp and the window reached a real hub; without one, kaldo samp says so"
