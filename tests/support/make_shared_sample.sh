#!/usr/bin/env bash
# Makes the sample catalogue once for every test that only reads it: runs KALDO_SAMPLE as a user
# would, output not a terminal, into DIR/catalogue, and keeps what it wrote to standard output and
# standard error in DIR/stdout and DIR/stderr for the test of the command's own run.
# usage: make_shared_sample.sh KALDO_SAMPLE DIR
set -euo pipefail
sample=$1
dir=$2

rm -rf "$dir"
mkdir -p "$dir"
if ! "$sample" "$dir/catalogue" >"$dir/stdout" 2>"$dir/stderr" </dev/null; then
  echo "$0: $sample failed:" >&2
  cat "$dir/stderr" >&2
  exit 1
fi
echo "ok: sample catalogue in $dir/catalogue"
