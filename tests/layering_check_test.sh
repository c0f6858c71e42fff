#!/usr/bin/env bash
# The layering check catches what it is there to catch: on a copy of the source folders it
# passes as they are, then fails, naming the file, for each wrong include or stray writer below.
#   layering_check_test.sh SOURCE_DIR
set -u
source="${1:?usage: layering_check_test.sh SOURCE_DIR}"
check="$(dirname "$0")/layering_test.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  cp -r "$source"/{catalogue,astro,browse,export,samp,cli} "$work/tree/"
}

fresh_copy
if ! out=$(bash "$check" "$work/tree"); then
  echo "the check fails on the tree as it is:"
  echo "$out"
  exit 1
fi

status=0
# case_fails NAME FILE LINE: appends LINE to FILE (created when missing) and expects the check to fail
# and name FILE.
case_fails() {
  local name=$1 file=$2 line=$3 out
  fresh_copy
  printf '%s\n' "$line" >>"$work/tree/$file"
  if out=$(bash "$check" "$work/tree"); then
    echo "FAIL $name: the check passed with \"$line\" in $file"
    status=1
  elif ! grep -qF "$file" <<<"$out"; then
    echo "FAIL $name: the check failed without naming $file:"
    echo "$out"
    status=1
  else
    echo "ok   $name"
  fi
}

case_fails catalogue_includes_ui catalogue/text.h '#include "ui/kaldo_gal.h"'
case_fails astro_includes_browse astro/number_text.cpp '#include "browse/search.h"'
case_fails browse_includes_cli browse/explorer.cpp '#include "cli/kaldo_command.h"'
case_fails samp_includes_cli samp/samp_client.cpp '#include "cli/exit_status.h"'
case_fails export_includes_samp export/export_rows.cpp '#include "samp/samp_client.h"'
case_fails export_includes_browse_relatively export/galaxy_record.cpp '#include "../browse/search.h"'
case_fails export_includes_ui_with_angles export/csv_export.h '#include <ui/kaldo_gal.h>'
case_fails cli_holds_a_writer_file cli/ecsv_export.h '#pragma once'
case_fails cli_uses_a_format_library cli/show_command.cpp '#include <nlohmann/json.hpp>'
case_fails cli_defines_a_writer cli/show_command.cpp 'void AppendCsv(std::string& out) { out += ","; }'
exit "$status"
