#!/usr/bin/env bash
# The sample's FITS export as the FITS tools read it. fitsverify finds nothing wrong in either
# header or in the data but the degree signs: the window's texts are UTF-8, where FITS asks for
# ASCII text. STILTS reads every column with its unit, UCD and description, and the header's
# first comment line calls the sample synthetic. Each tool that is not installed is skipped; with
# neither, the test is skipped (status 77).
# usage: fits_tools_test.sh DIR (as make_export_sample.sh left it)
set -euo pipefail
fits=$1/kaldo.fits
checked=0

if command -v fitsverify >/dev/null; then
  # fitsverify's status counts its findings, so it is read from the report instead.
  report=$(fitsverify "$fits" 2>&1 || true)
  others=$(grep -E '^\*\*\* (Error|Warning)' <<<"$report" | grep -v 'contains non-ASCII text\.$' || true)
  hdus=$(sed -n '/Error Summary/,$p' <<<"$report" | grep -E '^ [0-9]+ ' || true)
  if [[ -n $others || $(wc -l <<<"$hdus") != 2 ]] || grep -qvE ' 0 +0 *$' <<<"$hdus"; then
    echo "fitsverify reports:" >&2
    echo "$report" | head -60 >&2
    exit 1
  fi
  echo "ok: fitsverify finds no fault in either HDU's header or data, apart from the UTF-8 texts"
  checked=1
else
  echo "not checked: fitsverify is not installed (Debian package fitsverify)"
fi

if command -v stilts >/dev/null; then
  meta=$(stilts tpipe in="$fits" ifmt=fits cmd='meta Name Units UCD Description' ofmt=csv)
  expected_lines=(
    "number,,meta.record,Galaxy number: the row of the galaxy in each data file"
    "dec,,,Declination (J2000) as the viewer's window shows it"
    "ra_deg,deg,pos.eq.ra;meta.main,\"Right ascension, J2000\""
    "distance_mly,10**6 lyr,pos.distance,\"Mean of the three distance estimates of the catalogue, in millions of light years\""
    "sgl_window_deg,deg,pos.supergalactic.lon;meta.modelled,\"Approximate supergalactic longitude the viewer's window shows, unrounded: a transform from older pole values, up to a few tenths of a degree from sgl_deg; use sgl_deg for positions\""
    "vhel_kms,km/s,"
    "picture_original,,meta.ref.url,"
  )
  for line in "${expected_lines[@]}"; do
    if ! grep -qF -- "$line" <<<"$meta"; then
      echo "STILTS does not read the column as $line; it reads:" >&2
      echo "$meta" >&2
      exit 1
    fi
  done
  # The CSV's columns, in its order.
  names=$(tail -n +2 <<<"$meta" | cut -d, -f1 | paste -sd, -)
  csv_names=$(head -n 1 "$1/kaldo.csv" | tr -d '\r')
  table=$(stilts tpipe in="$fits" ifmt=fits omode=meta)
  if [[ $names != "$csv_names" ]] || ! grep -qx 'Rows: *4458' <<<"$table"; then
    echo "STILTS reads the columns $names; the CSV has $csv_names; STILTS reads the table as:" >&2
    echo "$table" >&2
    exit 1
  fi
  echo "ok: STILTS reads 4458 rows of the CSV's columns with their units, UCDs and whole descriptions"
  # The sample's data files call it synthetic: the first line of the header's comments says so.
  headline=$(sed -n '/^COMMENT:$/{n;p;q}' <<<"$table")
  if [[ $headline != *synthetic* ]]; then
    echo "the first comment line is not the synthetic note: $headline" >&2
    exit 1
  fi
  echo "ok: the first comment line says the data are synthetic"
  checked=1
else
  echo "not checked: stilts is not installed (Debian package stilts)"
fi

if [[ $checked == 0 ]]; then
  echo "skipped: neither fitsverify nor stilts is installed"
  exit 77
fi
