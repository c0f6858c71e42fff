#!/usr/bin/env bash
# STILTS on the sample's VOTable export: votlint finds nothing to say, and tpipe reads every row
# back with the units of each column. Java starts slowly, so stilts runs twice in all.
# usage: votable_stilts_test.sh DIR (as make_export_sample.sh left it)
set -euo pipefail
vot=$1/kaldo.votable

if ! command -v stilts >/dev/null; then
  echo "skipped: stilts is not installed (Debian package stilts)"
  exit 77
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
