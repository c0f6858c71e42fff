#!/usr/bin/env bash
# STILTS on the sample's exports. Java starts slowly, so each check runs stilts two or three times.
#   votable           votlint finds nothing to say, and tpipe reads every row back with the units
#                     of each column
#   ecsv              tpipe reads the ECSV with every column's unit and a description of each,
#                     the table's provenance and every row
#   ecsv-interchange  TOPCAT's way with the ECSV: tcopy to a VOTable keeps "SGL: 135.8°" byte for
#                     byte. Skipped (77) where STILTS's ECSV reader takes every byte for a Latin-1
#                     character, as a hand-made one-line probe shows, since no UTF-8 file survives it
# usage: votable_stilts_test.sh DIR [votable|ecsv|ecsv-interchange] (DIR as make_export_sample.sh
# left it)
set -euo pipefail
dir=$1
mode=${2:-votable}
vot=$dir/kaldo.votable
ecsv=$dir/kaldo.ecsv

if ! command -v stilts >/dev/null; then
  echo "skipped: stilts is not installed (Debian package stilts)"
  exit 77
fi

if [[ $mode == ecsv-interchange ]]; then
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  printf '# %%ECSV 1.0\n# ---\n# datatype:\n# - {name: t, datatype: string}\nt\n"\xc2\xb0"\n' >"$probe/probe.ecsv"
  stilts tcopy ifmt=ecsv in="$probe/probe.ecsv" ofmt=votable out="$probe/probe.vot"
  if ! grep -q '<TD>°</TD>' "$probe/probe.vot"; then
    grep -q 'SGL: 135.8° ' "$ecsv" || { echo "the ECSV lacks \"SGL: 135.8° \" in UTF-8" >&2; exit 1; }
    echo "skipped: this STILTS reads ECSV byte by byte as Latin-1 (a degree sign becomes $(grep -o '<TD>.*</TD>' "$probe/probe.vot")),"
    echo "so no UTF-8 ECSV keeps its degree signs through it; the ECSV itself holds them in UTF-8"
    exit 77
  fi
  stilts tcopy ifmt=ecsv in="$ecsv" ofmt=votable out="$probe/kaldo.vot"
  if ! grep -q '<TD>SGL: 135.8° </TD>' "$probe/kaldo.vot"; then
    echo "tcopy's VOTable lost the degree sign of \"SGL: 135.8° \":" >&2
    grep -m3 'SGL: 135.8' "$probe/kaldo.vot" >&2
    exit 1
  fi
  echo "ok: tcopy of the ECSV to a VOTable keeps \"SGL: 135.8° \" byte for byte"
  exit 0
fi

if [[ $mode == ecsv ]]; then
  meta=$(stilts tpipe ifmt=ecsv in="$ecsv" omode=meta)
  columns=$(grep -cE '^ *[0-9]+: ' <<<"$meta")
  described=$(grep -cE '^ *[0-9]+: [a-z0-9_]+\([A-Za-z]+\)(/[^ ]+)? - [^ ]' <<<"$meta")
  if [[ $columns != 75 || $described != 75 ]]; then
    echo "expected 75 columns, each with a description; tpipe read $columns, $described described:" >&2
    echo "$meta" >&2
    exit 1
  fi
  for unit in 'ra_deg(Double)/deg' 'distance_mly(Double)/Mlyr' 'vhel_kms(Double)/km/s' 'hl_ra_h(Double)/h'; do
    grep -qF "$unit" <<<"$meta" || { echo "tpipe's metadata lacks $unit:" >&2; echo "$meta" >&2; exit 1; }
  done
  grep -qA1 '^synthetic:' <<<"$meta" || { echo "tpipe's metadata lacks the provenance:" >&2; echo "$meta" >&2; exit 1; }
  stats=$(stilts tpipe ifmt=ecsv in="$ecsv" cmd='stats Name Units NGood NBad' ofmt=csv)
  # The VOTable's columns and units, in the CSV's order.
  units=$(tail -n +2 <<<"$stats" | cut -d, -f1,2 | sort)
  expected=$(stilts tpipe in="$vot" cmd='stats Name Units' ofmt=csv | tail -n +2 | cut -d, -f1,2; echo "pgc_field,")
  if [[ $units != "$(sort <<<"$expected")" ]]; then
    echo "the ECSV's columns and units differ from the VOTable's; tpipe read:" >&2
    echo "$stats" >&2
    exit 1
  fi
  rows=$(tail -n +2 <<<"$stats" | awk -F, '{ print $3 + $4 }' | sort -u)
  if [[ $rows != 4458 ]]; then
    echo "expected 4458 rows in every column; tpipe read:" >&2
    echo "$stats" >&2
    exit 1
  fi
  echo "ok: tpipe reads the ECSV's 4458 rows, 75 described columns with the VOTable's units, and its provenance"
  exit 0
fi

lint=$(stilts votlint "$vot")
if [[ -n $lint ]]; then
  echo "votlint reports:" >&2
  echo "$lint" >&2
  exit 1
fi
echo "ok: votlint reports nothing"

# One line per column: its name, its unit, and how many rows hold a value or none.
stats=$(stilts tpipe in="$vot" cmd='stats Name Units NGood NBad' ofmt=csv)
expected="number,
pgc_number,
principal_name,
type_code,
class,
family,
variety,
stage,
ra_deg,deg
dec_deg,deg
btmag,mag
distance_mly,Mlyr
d25_arcmin,arcmin
diameter_kly,klyr
sgl_deg,deg
sgb_deg,deg
sgl_window_deg,deg
sgb_window_deg,deg
size_kly,klyr
t,
e_t,
incl_deg,deg
pa_deg,deg
n_class,
axis_ratio,
logd25,
e_logd25,
logr25,
d25_listed_arcmin,arcmin
abs_mag_b,mag
e_btmag,mag
glon_deg,deg
glat_deg,deg
vhel_kms,km/s
e_vhel_kms,km/s
zhel,
vlg_kms,km/s
vcmb_kms,km/s
zcos,
dist_mod,mag
e_dist_mod,mag
dcom_mpc,Mpc
dlum_mpc,Mpc
ddiam_mpc,Mpc
hl_ra_h,h
hl_dec_deg,deg
hl_t,
hl_e_t,
hl_logd25,
hl_logr25,
hl_pa_deg,deg
hl_incl_deg,deg
hl_btmag,mag
hl_e_btmag,mag
hl_ag_mag,mag
hl_vhel_kms,km/s
hl_vvir_kms,km/s
hl_dist_mod,mag
hl_abs_mag_b,mag
hl_bv_mag,mag
picture_enhanced,
picture_original,
error,
pgc,
name,
type,
magnitude,
ra,
dec,
distance,
diameter,
sgl,
sgb,
sgl_m87,"
units=$(tail -n +2 <<<"$stats" | cut -d, -f1,2)
if [[ $units != "$expected" ]]; then
  echo "columns and units differ; tpipe read:" >&2
  echo "$stats" >&2
  exit 1
fi
rows=$(tail -n +2 <<<"$stats" | awk -F, '{ print $3 + $4 }' | sort -u)
good_numbers=$(awk -F, '$1 == "number" { print $3 }' <<<"$stats")
if [[ $rows != 4458 || $good_numbers != 4458 ]]; then
  echo "expected 4458 rows in every column; tpipe read:" >&2
  echo "$stats" >&2
  exit 1
fi
echo "ok: tpipe reads 4458 rows with the units of every column"
