"""Checks the sample's VOTable export with astropy, the library most analysis scripts read it with.

usage: astropy_export_check.py votable DIR
         astropy.io.votable reads the export with every check it has turned into an error: the
         schema, every unit against VOUnit and every UCD against the UCD1+ list.
       astropy_export_check.py supergalactic DIR
         Every galaxy's sgl_deg and sgb_deg lie within 2e-5 degrees of astropy's Supergalactic
         frame, from its J2000 (FK5) position.
DIR is the folder make_export_sample.sh filled.
"""

import sys
import warnings

from astropy.coordinates import SkyCoord
from astropy import units
from astropy.io.votable import parse, parse_single_table
from astropy.io.votable.ucd import check_ucd
import numpy as np

CATALOGUE_SIZE = 4458
TOLERANCE_DEG = 2e-5


def check_votable(path):
    # A unit or UCD that astropy only warns about is an error here as well.
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        table = parse(path, verify="exception").get_first_table()
    if len(table.array) != CATALOGUE_SIZE:
        sys.exit(f"{path}: {len(table.array)} rows instead of {CATALOGUE_SIZE}")
    for field in table.fields:
        if not check_ucd(field.ucd, check_controlled_vocabulary=True):
            sys.exit(f"{path}: {field.name} has the UCD {field.ucd!r}, which the UCD1+ list does not allow")
        if field.unit is not None:
            units.Unit(field.unit.to_string("vounit"), format="vounit")
    # Only the exact supergalactic pair is the main one; the window's approximation says it is modelled.
    main = sorted(f.name for f in table.fields if f.ucd and f.ucd.startswith("pos.supergalactic") and "meta.main" in f.ucd)
    if main != ["sgb_deg", "sgl_deg"]:
        sys.exit(f"{path}: the supergalactic columns marked meta.main are {main}")
    print(f"ok: astropy reads {path} with verify='exception': {len(table.array)} rows, "
          f"{len(table.fields)} columns")


def check_supergalactic(path):
    table = parse_single_table(path).to_table()
    ra, dec, sgl, sgb = (np.ma.getdata(table[key]) for key in ("ra_deg", "dec_deg", "sgl_deg", "sgb_deg"))
    for key in ("ra_deg", "dec_deg", "sgl_deg", "sgb_deg"):
        if np.ma.count_masked(table[key]):
            sys.exit(f"{path}: {key} is missing for some galaxies")
    reference = SkyCoord(ra, dec, unit="deg", frame="fk5", equinox="J2000").supergalactic
    # Longitudes compare around the circle, so 359.99999 and 0.00001 are close.
    sgl_gap = np.abs((sgl - reference.sgl.deg + 180.0) % 360.0 - 180.0)
    sgb_gap = np.abs(sgb - reference.sgb.deg)
    bad = np.flatnonzero((sgl_gap > TOLERANCE_DEG) | (sgb_gap > TOLERANCE_DEG))
    for i in bad[:20]:
        print(f"galaxy {table['number'][i]}: sgl {sgl[i]!r} sgb {sgb[i]!r}, astropy "
              f"{reference.sgl.deg[i]!r} {reference.sgb.deg[i]!r}", file=sys.stderr)
    if len(table) != CATALOGUE_SIZE or len(bad):
        sys.exit(f"{len(bad)} of {len(table)} galaxies differ from astropy by more than {TOLERANCE_DEG} degrees")
    print(f"ok: {len(table)} galaxies within {TOLERANCE_DEG} degrees of astropy "
          f"(largest gaps: sgl {sgl_gap.max():.3g}, sgb {sgb_gap.max():.3g})")


def main():
    mode, folder = sys.argv[1], sys.argv[2]
    path = f"{folder}/kaldo.votable"
    if mode == "votable":
        check_votable(path)
    elif mode == "supergalactic":
        check_supergalactic(path)
    else:
        sys.exit(f"unknown check {mode}")


if __name__ == "__main__":
    main()
