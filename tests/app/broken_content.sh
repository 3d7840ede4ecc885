#!/usr/bin/env bash
# broken_content.sh GAME ASSETS FILE FROM TO PATTERN : a copy of the ASSETS folder with the
# first FROM in FILE replaced by TO, given to GAME through STRIKELINE_ASSETS, must stop the
# game with exit code 1 and a message matching PATTERN (an extended regular expression).
set -u
game=$1 assets=$2 file=$3 from=$4 to=$5 pattern=$6
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$assets/." "$copy/"
content=$(cat "$copy/$file")
if [[ $content != *"$from"* ]]; then
  echo "$file has no '$from' to break"
  exit 1
fi
printf '%s\n' "${content/"$from"/"$to"}" > "$copy/$file"
STRIKELINE_ASSETS=$copy "$(dirname "$0")/expect_exit.sh" 1 "$pattern" \
  "$game" --headless --frames 1 --profile "$copy/profile.sqlite"
