#!/usr/bin/env bash
# Makes the sample catalogue in DIR/catalogue and exports it there in every format (DIR/kaldo.csv,
# .json, .votable), once for all the tests that read the sample's exports with other tools.
# usage: make_export_sample.sh KALDO_SAMPLE KALDO DIR
set -euo pipefail
sample=$1
kaldo=$2
dir=$3

rm -rf "$dir"
mkdir -p "$dir"
"$sample" "$dir/catalogue" >/dev/null
for format in csv json votable; do
  "$kaldo" --dir "$dir/catalogue" export --format "$format" --output "$dir/kaldo.$format"
done
echo "ok: sample exported to $dir"
