#!/usr/bin/env bash
# broken_content.sh GAME ASSETS: the game started on a copy of its data files whose stat
# tables have one table cut short refuses to start (exit 1), naming the file and the table.
set -u
game=$1 assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$assets" "$dir/assets"
tables=$dir/assets/profile/stat_tables.json
sed -i -E 's/("listStartDefense": )\[[^]]*\]/\1[10, 20, 30, 40]/' "$tables"
grep -q '"listStartDefense": \[10, 20, 30, 40\]' "$tables" || { echo "the copy was not broken"; exit 1; }
STRIKELINE_ASSETS=$dir/assets "$(dirname "$0")/expect_exit.sh" 1 \
  "content is broken: .*profile/stat_tables.json: listStartDefense: has 4 entries; the game reads 5" \
  "$game" --headless --frames 1 --profile "$dir/profile.sqlite"
