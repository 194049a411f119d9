#!/usr/bin/env bash
# A player's first start: carpark on fresh folders, headless, for a number of
# frames; fails on any error line, any error report and any warning that the
# list of expected ones does not name, and on a test build's toast.
#   clean-start.sh OUTDIR CARPARK WARNINGS FRAMES [ARGUMENTS...]
set -u
out=$1 game=$2 expected=$3 frames=$4
shift 4
here=$(dirname "$0")
"$here/fresh-run.sh" "$out" "$game" --headless --frames "$frames" "$@" || { echo "carpark ended with $?"; cat "$out/stderr"; exit 1; }
bad=0
if grep -n '^\[error\]' "$out/stderr"; then echo "error lines above"; bad=1; fi
if grep -n 'engine_error' "$out/stderr"; then echo "error reports above"; bad=1; fi
if grep -n 'SimSDK toast: \(请注意，这个包是测试包\|警告：，请确认是否开启谷歌资源分包\)' "$out/stderr"; then
  echo "a test build's toasts above"
  bad=1
fi
patterns=$(grep -v '^#' "$expected" | grep -v '^[[:space:]]*$')
unexpected=$(grep '^\[warning\]' "$out/stderr" | grep -v -F -e "$patterns")
if [ -n "$unexpected" ]; then
  echo "warnings not in $expected:"
  echo "$unexpected"
  bad=1
fi
exit $bad
