#!/usr/bin/env bash
# Runs the game on fresh folders, as a new user's first start:
#   fresh-run.sh OUTDIR CARPARK [ARGUMENTS...]
# The game's output goes to OUTDIR/stdout and its log to OUTDIR/stderr; the
# exit code is the game's.
set -u
out=$1 game=$2
shift 2
rm -rf "$out"
mkdir -p "$out/home"
HOME="$out/home" XDG_DATA_HOME="$out/home/.local/share" "$game" "$@" >"$out/stdout" 2>"$out/stderr"
