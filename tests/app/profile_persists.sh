#!/usr/bin/env bash
# profile_persists.sh GAME: --pref writes made by one headless run (a float below the normal
# range among them) are read back by the next, through the store file, and a failed
# expectation fails the run.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
profile=$dir/profile.sqlite

"$game" --headless --scene RenderShowcase --frames 3 --profile "$profile" --pref Money=i:2500 --pref NamePlayer=s:Kai --pref Tiny=f:1e-40 \
  || { echo "the first run failed"; exit 1; }
printf 'expect pref int Money 2500\nexpect pref str NamePlayer Kai\ndump prefs\n' >"$dir/check.script"
output=$("$game" --headless --scene RenderShowcase --frames 30 --profile "$profile" --script "$dir/check.script") \
  || { echo "the values did not survive the restart"; exit 1; }
grep -qF 'pref "Tiny" float 9.99995e-41' <<<"$output" || { echo "the small float did not survive: $output"; exit 1; }
printf 'expect pref int Money 1\n' >"$dir/wrong.script"
if "$game" --headless --scene RenderShowcase --frames 30 --profile "$profile" --script "$dir/wrong.script"; then
  echo "a failed expectation did not fail the run"
  exit 1
fi
