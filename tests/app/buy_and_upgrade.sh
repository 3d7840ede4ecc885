#!/usr/bin/env bash
# buy_and_upgrade.sh GAME: a player with 9000 gold buys the HP item of their first slot and
# upgrades it once, as a person would with the pointer. The stored gold, the item's level
# and value, and the CP the menu shows are read back, in this run and in the next one.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { printf '%s\n' "$*"; exit 1; }

cat >"$dir/buy.script" <<'SCRIPT'
wait seconds 1.2
expect text "Canvas/TopBar/Gold/Amount" "9000"
click "Canvas/GroupInformation/Inventory0"
wait until active "Canvas/PopupBuy"
expect text "Canvas/PopupBuy/Panel/Title" "HP INVENTORY"
click "Canvas/PopupBuy/Panel/BuyGoldButton"
expect active "Canvas/PopupBuy" false
expect pref int Money 4000
expect pref str Character0Inventory0Owned OK
click "Canvas/GroupInformation/Inventory0"
wait until active "Canvas/PopupUpgrade"
expect text "Canvas/PopupUpgrade/Panel/UpgradeButton/Price/Amount" "200"
click "Canvas/PopupUpgrade/Panel/UpgradeButton"
expect pref int Money 3800
expect pref int Character0Inventory0Level 1
expect text "Canvas/GroupInformation/Inventory0/Badge/Level" "LV. 2"
key tap Escape
expect active "Canvas/PopupUpgrade" false
wait seconds 1.2
expect text "Canvas/TopBar/Gold/Amount" "3800"
dump prefs
dump tree
SCRIPT
out=$("$game" --headless --scene MainMenu --seed 5 --profile "$dir/profile.sqlite" --pref FirstPlayername=s:OK \
  --pref FirstMoney=s:OK --pref Money=i:9000 --script "$dir/buy.script" --frames 2000 2>&1) \
  || fail "buying and upgrading failed: $out"

stored() { printf '%s\n' "$out" | sed -n "s/^pref \"$1\" int \(-\?[0-9]*\)$/\1/p"; }
value=$(stored Character0Inventory0Value)
extra=$(stored Character0Inventory0ExtraValue)
[ -n "$value" ] && [ -n "$extra" ] || fail "the item's value is not stored: $out"
# Bought at 120 to 124 HP, upgraded by 10 to 20.
{ [ "$extra" -ge 10 ] && [ "$extra" -le 20 ] && [ $((value - extra)) -ge 120 ] && [ $((value - extra)) -le 124 ]; } \
  || fail "the item is worth $value with $extra from its upgrade"
cp=0
for stat in HP Attack Defense Skill ExtraHP ExtraAttack ExtraDefense ExtraSkill; do
  part=$(stored "Character0$stat")
  cp=$((cp + ${part:-0}))
done
[ "$(stored Character0ExtraHP)" = "$value" ] || fail "the HP extra is $(stored Character0ExtraHP), the item $value"
shown=$(printf '%s\n' "$out" | sed -n 's/^tree "Canvas\/GroupInformation\/CpText" .* text="\([0-9]*\) CP"$/\1/p')
[ "$shown" = "$cp" ] || fail "the menu shows $shown CP; the stored profile adds up to $cp"

cat >"$dir/again.script" <<SCRIPT
wait seconds 1.2
expect pref int Money 3800
expect pref int Character0Inventory0Level 1
expect pref int Character0Inventory0Value $value
expect text "Canvas/GroupInformation/CpText" "$cp CP"
SCRIPT
out=$("$game" --headless --scene MainMenu --profile "$dir/profile.sqlite" --script "$dir/again.script" --frames 600 2>&1) \
  || fail "the next run did not find the purchase: $out"
