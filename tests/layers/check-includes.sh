#!/usr/bin/env bash
# Lower layers never include higher ones; the engine's driver header stays
# with the drivers. Prints every include that breaks a rule.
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
hits=$(grep -rln --include='*.h' --include='*.cpp' '#include "engine/core/Engine.h"' framework sdk game | grep -vx 'game/Startup.cpp' || true)
if [ -n "$hits" ]; then
  echo "game-side code includes the engine's driver header (use the facades):"
  echo "$hits"
  bad=1
fi
exit $bad
