#!/usr/bin/env bash
# The template, picture and text scripts make the shipped content again, byte
# for byte: a template or table edited by hand, or a script that no longer
# makes what ships, is found here rather than lost at the next run of it.
#   scripts-make-content.sh SOURCE_DIR WORK_DIR
# Runs every script of scripts/templates on a copy of the content in WORK_DIR
# and prints each file that comes out otherwise.
set -u
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work/scripts"
cp -r "$src/scripts/templates" "$work/scripts/"
cp -r "$src/content" "$work/"
failed=0
for script in "$work"/scripts/templates/*.py; do
  if ! (cd "$work/scripts/templates" && python3 "$script" >/dev/null 2>"$work/last-error"); then
    echo "$(basename "$script") failed:"
    cat "$work/last-error"
    failed=1
  fi
done
changed=$(cd "$work" && diff -rq "$src/content" content | sed "s|$src/||")
if [ -n "$changed" ]; then
  echo "the scripts make content that differs from what ships (run them and commit, or mend the script):"
  echo "$changed"
  failed=1
fi
exit $failed
