#!/usr/bin/env bash
# Exports the shared sample catalogue in every format (DIR/kaldo.csv, .json, .votable, .fits), once for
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
for format in csv json votable fits; do
  "$kaldo" --dir "$catalogue" export --format "$format" --output "$dir/kaldo.$format"
done
echo "ok: sample exported to $dir"
