#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play, again and again on
# one save folder, then starts it once more and checks that every saved file
# still reads: nothing kept aside as damaged, no unreadable record in the log.
#   kill-run.sh OUTDIR CARPARK KILLS
set -u
out=$1 game=$2 kills=$3
rm -rf "$out"
mkdir -p "$out/home"
export HOME="$out/home" XDG_DATA_HOME="$out/home/.local/share"
RANDOM=47
for ((i = 1; i <= kills; i++)); do
  "$game" --headless --autoplay >"$out/run.stdout" 2>>"$out/runs.stderr" &
  pid=$!
  # From the first frames (boot saves) to well into play (level wins).
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  if ! kill -KILL "$pid" 2>/dev/null; then
    echo "run $i ended before it was killed" >&2
  fi
  wait "$pid" 2>/dev/null
done
"$game" --headless --frames 120 >"$out/check.stdout" 2>"$out/check.stderr"
status=$?
echo "killed $kills times"
bad=$(find "$out/home" -name '*.bad-*' | head -5)
if [ -n "$bad" ]; then
  echo "damaged files kept aside:" >&2
  echo "$bad" >&2
  exit 1
fi
if grep -E '本地文件发生异常|stored settings unreadable|unreadable' "$out/runs.stderr" "$out/check.stderr" | head -5 | grep .; then
  echo "a saved file did not read" >&2
  exit 1
fi
exit $status
