"""Checks the sample's exports with astropy, the library most analysis scripts read them with.

usage: astropy_export_check.py votable DIR
         astropy.io.votable reads the export with every check it has turned into an error: the
         schema, every unit against VOUnit and every UCD against the UCD1+ list. Its description
         says first that the sample is synthetic.
       astropy_export_check.py ecsv DIR
         astropy reads the ECSV into a Table, warnings as errors: every column described, the
         VOTable's units, UCDs of the UCD1+ list, VOUnit units, the degree signs intact, the
         provenance in the meta, and every value the CSV's.
       astropy_export_check.py comments DIR
         astropy's CSV reader, told that '#' starts a comment (as pandas is with comment='#'),
         reads the CSV written with --comments into the same table as the plain CSV.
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
from astropy.io import ascii
from astropy.io.votable.ucd import check_ucd
from astropy.table import Table
import numpy as np

CATALOGUE_SIZE = 4458
TOLERANCE_DEG = 2e-5


def check_ucd_and_unit(path, name, ucd, unit):
    if ucd is not None and not check_ucd(ucd, check_controlled_vocabulary=True):
        sys.exit(f"{path}: {name} has the UCD {ucd!r}, which the UCD1+ list does not allow")
    if unit is not None:
        units.Unit(unit.to_string("vounit"), format="vounit")


def check_synthetic_headline(path, description):
    if "synthetic" not in description.splitlines()[0]:
        sys.exit(f"{path}: the sample's description does not say first that it is synthetic: {description!r}")


def check_votable(path):
    # A unit or UCD that astropy only warns about is an error here as well.
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        table = parse(path, verify="exception").get_first_table()
    check_synthetic_headline(path, table.description)
    if len(table.array) != CATALOGUE_SIZE:
        sys.exit(f"{path}: {len(table.array)} rows instead of {CATALOGUE_SIZE}")
    for field in table.fields:
        check_ucd_and_unit(path, field.name, field.ucd, field.unit)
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


def read_csv(path, **options):
    return ascii.read(path, format="csv", encoding="utf-8", **options)


def differing_columns(table, reference):
    """The columns of `reference` whose values `table` does not hold alike (missing alike too)."""
    differ = []
    for name in reference.colnames:
        a, b = table[name], reference[name]
        if a.dtype.kind in "fiu":
            same = np.ma.allequal(np.ma.masked_invalid(np.ma.asarray(a, dtype=float)),
                                  np.ma.masked_invalid(np.ma.asarray(b, dtype=float)))
        else:
            same = list(np.ma.filled(a, "")) == list(np.ma.filled(b, ""))
        if not same:
            differ.append(name)
    return differ


def check_ecsv(folder):
    path = f"{folder}/kaldo.ecsv"
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        table = Table.read(path, format="ascii.ecsv")
    votable = parse_single_table(f"{folder}/kaldo.votable").to_table()
    if len(table) != CATALOGUE_SIZE:
        sys.exit(f"{path}: {len(table)} rows instead of {CATALOGUE_SIZE}")
    for name in table.colnames:
        column = table[name]
        if not column.description:
            sys.exit(f"{path}: {name} has no description")
        expected = votable[name].unit if name in votable.colnames else None
        if column.unit != expected:
            sys.exit(f"{path}: {name} has the unit {column.unit!r}, the VOTable {expected!r}")
        check_ucd_and_unit(path, name, column.meta.get("ucd"), column.unit)
    # astropy's readers trim the blank that ends the window's text, even inside quotation marks.
    if table["sgl"][0].rstrip() != "SGL: 135.8\u00b0":
        sys.exit(f"{path}: galaxy 1's sgl reads {table['sgl'][0]!r}")
    check_synthetic_headline(path, table.meta["description"])
    if table.meta["synthetic"] is not True or not table.meta["date"].endswith("Z"):
        sys.exit(f"{path}: the provenance reads {dict(table.meta)!r}")
    differ = differing_columns(table, read_csv(f"{folder}/kaldo.csv"))
    if differ:
        sys.exit(f"{path}: these columns differ from the CSV's: {differ}")
    print(f"ok: astropy reads {path} into a Table of {len(table)} rows and {len(table.colnames)} described "
          "columns with the VOTable's units, the CSV's values and the provenance")


def check_comments(folder):
    path = f"{folder}/kaldo-comments.csv"
    table = read_csv(path, comment="#")
    differ = differing_columns(table, read_csv(f"{folder}/kaldo.csv"))
    if len(table) != CATALOGUE_SIZE or differ:
        sys.exit(f"{path}: {len(table)} rows; these columns differ from the plain CSV's: {differ}")
    check_synthetic_headline(path, table.meta["comments"][0])
    print(f"ok: astropy skips the {len(table.meta['comments'])} comment lines of {path} and reads the plain CSV's table")


def main():
    mode, folder = sys.argv[1], sys.argv[2]
    path = f"{folder}/kaldo.votable"
    if mode == "votable":
        check_votable(path)
    elif mode == "supergalactic":
        check_supergalactic(path)
    elif mode == "ecsv":
        check_ecsv(folder)
    elif mode == "comments":
        check_comments(folder)
    else:
        sys.exit(f"unknown check {mode}")


if __name__ == "__main__":
    main()
