#!/usr/bin/env bash
# control_layout_reaches_the_match.sh GAME: the player drags the jump control in the touch
# layout editor, leaves it with DONE and starts a training match: the tree dump shows the
# match's jump control where it was left in the editor, not where the layout file has it.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
editor='Canvas/EditControlPanel/Controls/RightControls/JumpButton'
cat >"$dir/layout.script" <<SCRIPT
wait until active "Canvas/HomePage" 10
wait seconds 1.2
click "Canvas/TabBar/SettingTab"
click "Canvas/SettingPage/Content/Columns/Controls/EditControlButton"
dump tree
drag "$editor" -200 150
dump tree
click "Canvas/EditControlPanel/TopBand/DoneButton"
click "Canvas/TabBar/HomeTab"
click "Canvas/HomePage/Modes/TrainingButton"
click "Canvas/HomePage/Modes/ConfirmButton"
wait until active "Canvas/TrainingPage"
click "Canvas/TrainingPage/PlayButton"
wait until active "Canvas/HUD" 15
dump tree
SCRIPT
"$game" --headless --seed 1 --scene MainMenu --pref FirstPlayername=s:OK --profile "$dir/profile.sqlite" \
  --script "$dir/layout.script" --frames 4000 >"$dir/out.log" 2>&1
code=$?
if [ "$code" -ne 0 ]; then
  printf 'the run failed (exit %s):\n%s\n' "$code" "$(grep -v '^tree ' "$dir/out.log")"
  exit 1
fi
# The screen point of a dumped object, in the order of the dumps.
screens() { grep -F "tree \"$1\" " "$dir/out.log" | grep -o 'screen=([^)]*)'; }
mapfile -t inEditor < <(screens "$editor")
mapfile -t inMatch < <(screens 'Canvas/HUD/RightControls/JumpButton')
echo "editor before: ${inEditor[0]:-none}; after the drag: ${inEditor[1]:-none}; match: ${inMatch[0]:-none}"
[ "${#inEditor[@]}" -eq 2 ] && [ "${#inMatch[@]}" -eq 1 ] || { echo 'the control was not in the dumps'; exit 1; }
[ "${inEditor[0]}" != "${inEditor[1]}" ] || { echo 'the drag did not move the control'; exit 1; }
[ "${inEditor[1]}" = "${inMatch[0]}" ] || { echo 'the match does not show the control where it was left'; exit 1; }
