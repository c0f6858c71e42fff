#!/usr/bin/env bash
# Exports the shared sample catalogue in every format (DIR/kaldo.csv, .ecsv, .json, .votable, .fits,
# and the CSV with its provenance comments as DIR/kaldo-comments.csv), once for
# all the tests that read the sample's exports with other tools, with a copy of its data files in
# DIR/catalogue/data (the shared sample may be cleaned up while those tests still run).
# usage: make_export_sample.sh KALDO CATALOGUE DIR
set -euo pipefail
kaldo=$1
catalogue=$2
dir=$3

rm -rf "$dir"
mkdir -p "$dir"
mkdir "$dir/catalogue"
cp -r "$catalogue/data" "$dir/catalogue/data"
for format in csv ecsv json votable fits; do
  "$kaldo" --dir "$catalogue" export --format "$format" --output "$dir/kaldo.$format"
done
"$kaldo" --dir "$catalogue" export --format csv --comments --output "$dir/kaldo-comments.csv"
echo "ok: sample exported to $dir"
