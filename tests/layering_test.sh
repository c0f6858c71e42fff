#!/usr/bin/env bash
# Which folder may use which: the core (catalogue/, astro/, browse/) and the layers beside it
# (export/, samp/) never reach up into a front end, the exports need nothing but the catalogue
# and its texts, and cli/ only drives the writers. Prints every offending line and exits 1.
#   layering_test.sh SOURCE_DIR
set -u
cd "${1:?usage: layering_test.sh SOURCE_DIR}" || exit 2

status=0

# forbid FOLDER TARGETS WHY: no file under FOLDER includes a header of any of TARGETS, whether
# spelt from the source root ("cli/x.h") or relative to the file ("../cli/x.h").
forbid() {
  local folder=$1 targets=$2 why=$3 hits
  hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](\.\./)*($targets)/" "$folder")
  if [ -n "$hits" ]; then
    printf '%s/ %s:\n%s\n' "$folder" "$why" "$hits"
    status=1
  fi
}

forbid catalogue 'astro|browse|export|samp|cli|ui' "is the bottom layer and includes nothing above it"
forbid astro 'browse|export|samp|cli|ui' "includes only the catalogue"
forbid browse 'export|samp|cli|ui' "includes only the catalogue and astro"
forbid export 'browse|samp|cli|ui' "depends only on the catalogue and astro"
forbid samp 'cli|ui' "is used by the front ends and includes none of them"

# cli/ writes no format itself: no writer's file, none of the format libraries, and no
# declaration or definition of a writer (calls into export/ are indented, these start a line).
hits=$(
  find cli -name '*_export.*'
  grep -rnE '#[[:space:]]*include[[:space:]]*<(pugixml\.hpp|nlohmann/)' cli
  grep -rnE '^[A-Za-z].*\b(AppendCsv|AppendCsvField|AppendJson|WriteVOTable|BuildExportRows|BuildGalaxyRecord|BuildGalaxyNumbers)[[:space:]]*\(' cli
)
if [ -n "$hits" ]; then
  printf 'cli/ holds a writer; writers belong in export/:\n%s\n' "$hits"
  status=1
fi

exit "$status"
