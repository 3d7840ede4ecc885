#!/usr/bin/env bash
# profile_persists.sh GAME: a --pref written by one headless run is read back by the next,
# through the store file, and a failed expectation fails the run.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
profile=$dir/profile.sqlite

"$game" --headless --scene RenderShowcase --frames 3 --profile "$profile" --pref Money=i:2500 --pref NamePlayer=s:Kai \
  || { echo "the first run failed"; exit 1; }
printf 'expect pref int Money 2500\nexpect pref str NamePlayer Kai\n' >"$dir/check.script"
"$game" --headless --scene RenderShowcase --frames 30 --profile "$profile" --script "$dir/check.script" \
  || { echo "the values did not survive the restart"; exit 1; }
printf 'expect pref int Money 1\n' >"$dir/wrong.script"
if "$game" --headless --scene RenderShowcase --frames 30 --profile "$profile" --script "$dir/wrong.script"; then
  echo "a failed expectation did not fail the run"
  exit 1
fi
