#!/usr/bin/env bash
# Runs a Python test script with an interpreter that has astropy. Debian's python3-astropy is
# installed for /usr/bin/python3, which another python3 earlier in PATH may hide, so that one
# is tried first. Exits 77 (skipped) only when no interpreter has astropy.
# usage: with_astropy.sh SCRIPT ARGS...
set -euo pipefail
for python in /usr/bin/python3 "$(command -v python3 || true)"; do
  if [[ -x $python ]] && "$python" -c 'import astropy' 2>/dev/null; then
    exec "$python" "$@"
  fi
done
echo "skipped: python3-astropy is not installed (Debian package python3-astropy)"
exit 77
