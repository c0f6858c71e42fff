#!/usr/bin/env bash
# Checks one desktop integration file with its freedesktop validator, which must report nothing
# at all (no error, warning or hint). Skipped (status 77) only where the validator is not
# installed (packages desktop-file-utils and appstream).
# usage: validate_desktop_file.sh desktop FILE
#        validate_desktop_file.sh metainfo FILE VERSION   (VERSION: the release it must list)
set -euo pipefail
kind=$1
file=$2

case $kind in
  desktop) tool=(desktop-file-validate "$file") ;;
  metainfo) tool=(appstreamcli validate --pedantic --no-net "$file") ;;
  *) echo "$0: unknown kind $kind" >&2; exit 2 ;;
esac
if ! command -v "${tool[0]}" >/dev/null; then
  echo "$0: ${tool[0]} is not installed; skipped" >&2
  exit 77
fi

status=0
report=$("${tool[@]}" 2>&1) || status=$?
echo "$report"
if [[ $status -ne 0 ]]; then
  echo "$0: ${tool[0]} rejected $file (status $status)" >&2
  exit 1
fi
# Both validators succeed despite hints and pedantic remarks; none is allowed here.
if grep -Eq '(: (error|warning|hint): |^[EWIP]: )' <<<"$report"; then
  echo "$0: ${tool[0]} has remarks on $file" >&2
  exit 1
fi
if [[ $kind == metainfo ]] && ! grep -q "<release version=\"$3\"" "$file"; then
  echo "$0: $file lists no release $3" >&2
  exit 1
fi
echo "ok: $file"
