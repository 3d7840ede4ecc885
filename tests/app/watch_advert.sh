#!/usr/bin/env bash
# watch_advert.sh GAME: from the store, a player watches a rewarded advert to its end for the
# free gold, as a person would with the pointer. While the advert loads (slowly, here) the
# button waits; once watched and closed, 800 more gold are stored, and the next run finds them.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { printf '%s\n' "$*"; exit 1; }
watch='"Canvas/StorePage/Content/Packs/Rows/Row0/FreeGold/WatchButton"'

cat >"$dir/watch.script" <<SCRIPT
wait seconds 1.2
click "Canvas/TabBar/StoreTab"
expect active "Canvas/StorePage" true
click $watch
expect pref str RequestRewardAds ""
wait seconds 3
expect pref str RequestRewardAds OK
click $watch
wait until active "Advert"
expect pref str RequestRewardAds ""
wait seconds 16
expect text "Advert/Card/Reward/Text" "✓ REWARD EARNED"
expect pref int Money 2500
click "Advert/Card/Close/Button"
wait seconds 1.2
expect pref int Money 3300
wait until saved
SCRIPT
out=$("$game" --headless --seed 1 --scene MainMenu --ads ok --ads-load-seconds 3 --profile "$dir/profile.sqlite" \
  --pref FirstPlayername=s:OK --pref FirstMoney=s:OK --pref Money=i:2500 --script "$dir/watch.script" --frames 6000 2>&1) \
  || fail "watching the advert failed: $out"

printf 'wait seconds 0.2\nexpect pref int Money 3300\n' >"$dir/again.script"
out=$("$game" --headless --scene MainMenu --ads none --profile "$dir/profile.sqlite" --script "$dir/again.script" \
  --frames 600 2>&1) || fail "the next run did not find the gold: $out"
