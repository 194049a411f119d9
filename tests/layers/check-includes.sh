#!/usr/bin/env bash
# Lower layers never include higher ones; the engine's driver header stays
# with the drivers; the JSON library stays out of the upper layers' headers.
# Prints every include that breaks a rule.
set -u
cd "$1"
bad=0
check() {  # folder, pattern of forbidden includes, why
  local hits
  hits=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"($2)" "$1" || true)
  if [ -n "$hits" ]; then
    echo "$3:"
    echo "$hits"
    bad=1
  fi
}
check engine    'framework/|sdk/|game/|app/' 'the engine includes a higher layer'
check framework 'sdk/|game/|app/'            'the framework includes a higher layer'
check sdk       'game/|app/'                 'the SDK layer includes the game or a program'
check game      'app/'                       'the game includes a program'
# Only the front end speaks to SDL, in every tree that holds code.
hits=$(grep -rlE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL' \
         engine framework sdk game app tests bench | grep -v '^engine/front/' || true)
if [ -n "$hits" ]; then
  echo "only engine/front includes SDL:"
  echo "$hits"
  bad=1
fi
hits=$(grep -rln --include='*.h' --include='*.cpp' '#include "engine/core/Engine.h"' framework sdk game | grep -vx 'game/Startup.cpp' || true)
if [ -n "$hits" ]; then
  echo "game-side code includes the engine's driver header (use the facades):"
  echo "$hits"
  bad=1
fi
# The JSON library costs seconds in every file that includes it: headers of
# the framework, game and SDK layers declare their mappings and leave the
# library to the source files (the simulated SDK's scripting takes JSON
# values; the table readers are the library's own users). A header that only
# source files include (a table's field list) is part of them.
hits=$(grep -rlE --include='*.h' '#include[[:space:]]+(<nlohmann/json.hpp>|"framework/data/ConfigFields.h"|"framework/data/ConfigRead.h")' framework sdk game \
  | grep -vxE 'sdk/sim/SimulatedSdk.h|framework/data/ConfigRead.h|framework/data/ConfigFields.h' \
  | while read -r h; do
      if grep -rqF --include='*.h' "#include \"$h\"" engine framework sdk game; then echo "$h"; fi
    done || true)
if [ -n "$hits" ]; then
  echo "headers of the framework, game or SDK layer include the JSON library or the table readers:"
  echo "$hits"
  echo "  saved records: JSON_RECORD(Type) in the header, JSON_RECORD_FIELDS(Type, ...) in the source"
  echo "  (framework/storage/JsonRecord.h); table rows: framework/data/BaseConfig.h in the header,"
  echo "  CONFIG_FIELDS(...) and framework/data/ConfigFields.h in the source file that reads the table."
  bad=1
fi
exit $bad
