#!/usr/bin/env bash
# Checks the package's copyright file as a machine-readable Debian copyright file (parsed
# strictly by python3-debian) that grants the programs' licence to every file and points to the
# licence text Debian ships, and the AppStream metadata for the same licence. Skipped (status
# 77) only where python3-debian is not installed.
# usage: validate_copyright.sh COPYRIGHT METAINFO SPDX_LICENCE
set -euo pipefail
copyright=$1
metainfo=$2
licence=$3

# Debian's module is installed for /usr/bin/python3, which another python3 in PATH may hide.
python=/usr/bin/python3
if ! "$python" -c 'import debian.copyright' 2>/dev/null; then
  echo "$0: python3-debian is not installed; skipped" >&2
  exit 77
fi

# Debian names the GPL's versions its own way in copyright files.
case $licence in
  GPL-3.0-or-later) debian_licence=GPL-3+ common=/usr/share/common-licenses/GPL-3 ;;
  *) echo "$0: no Debian name known for $licence" >&2; exit 2 ;;
esac

"$python" - "$copyright" "$debian_licence" "$common" <<'PY'
import sys
from debian import copyright

path, licence, common = sys.argv[1:]
try:
    with open(path, encoding="utf-8") as f:
        parsed = copyright.Copyright(f, strict=True)
except (copyright.Error, ValueError) as e:
    sys.exit(f"{path} is not a machine-readable copyright file: {e}")
problems = []
files = parsed.find_files_paragraph("any/file.cpp")
if files is None or files.license.synopsis != licence:
    problems.append(f"the files are not all under {licence}")
texts = [p for p in parsed.all_license_paragraphs() if p.license.synopsis == licence]
if not texts or common not in texts[0].license.text:
    problems.append(f"no stand-alone {licence} paragraph pointing to {common}")
if not (parsed.header.upstream_contact or []) or not files or not files.copyright:
    problems.append("no upstream contact or copyright holder")
for problem in problems:
    print(f"{path}: {problem}", file=sys.stderr)
sys.exit(1 if problems else 0)
PY

grep -q "<project_license>$licence</project_license>" "$metainfo" ||
  { echo "$0: $metainfo does not give $licence as the project's licence" >&2; exit 1; }
echo "ok: $copyright, $metainfo"
