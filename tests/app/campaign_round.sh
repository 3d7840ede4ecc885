#!/usr/bin/env bash
# campaign_round.sh GAME: a campaign round played headless through the automation driver
# with the attack key alone, as a player mashing punch would: the person walks in on its
# jabs, chains whatever lands, and knocks the standing opponent out, which books "Score1"
# and loads the next round.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The fresh character's profile as the menu's first start writes it.
profile=(--pref Character0HP=i:500 --pref Character0Attack=i:80 --pref Character0Defense=i:30 --pref Character0Skill=i:80)

# Punch every 15 frames for 70 s with a fixed seed (the opponent's reactions are drawn from it,
# and some seeds let it stand past 70 s): the knock-out comes after about 52 s, and the next round
# opens frozen and would need as long again for a second one.
{
  for _ in $(seq 560); do printf 'key tap H\nwait frames 14\n'; done
  printf 'wait seconds 5\n'
  printf 'expect pref int Score1 1\nexpect pref int Score2 0\nexpect pref int CountRateGame 1\n'
  printf 'expect text "Canvas/HUD/Round/RoundText" "ROUND 2"\n'
} >"$dir/round.script"

"$game" --headless --seed 1 --scene Gameplay --pref TypeGame=s:Campaign "${profile[@]}" --profile "$dir/profile.sqlite" \
  --frames 20000 --script "$dir/round.script" >"$dir/out.log" 2>&1
code=$?
grep -vE '^ok [0-9]+ (key tap|wait frames)' "$dir/out.log"
exit $code
