#!/usr/bin/env bash
# first_start_to_training.sh GAME: a first run as a person plays it, started with no --scene:
# the splash gives way to the menu, the player is named, training is chosen and played,
# the match begins in the gameplay scene, and quitting it from the pause panel comes back
# to the menu with the name kept.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/first.script" <<'SCRIPT'
wait until active "Canvas/Logo" 2
wait until active "Canvas/NamePlayerPanel" 10
wait seconds 1.2
expect text "Canvas/TopBar/Gold/Amount" "2500"
click "Canvas/NamePlayerPanel/Panel/NameField"
type "Kai"
click "Canvas/NamePlayerPanel/Panel/OkButton"
expect pref str NamePlayer Kai
expect text "Canvas/TopBar/Player/NameButton/Text" "Kai"
click "Canvas/HomePage/Modes/TrainingButton"
click "Canvas/HomePage/Modes/ConfirmButton"
wait until active "Canvas/TrainingPage"
click "Canvas/TrainingPage/PlayButton"
wait until active "GameManager"
wait seconds 1
expect pref str TypeGame Training
expect active "Canvas/PopupPauseGame" false
expect active "GameManager" true
wait seconds 4
key tap Escape
wait until active "Canvas/PopupPauseGame"
click "Canvas/PopupPauseGame/Panel/QuitButton"
wait until active "Canvas/HomePage"
wait frames 2
expect active "Canvas/NamePlayerPanel" false
expect text "Canvas/TopBar/Player/NameButton/Text" "Kai"
expect pref int Score1 0
SCRIPT
out=$("$game" --headless --seed 1 --profile "$dir/profile.sqlite" --script "$dir/first.script" --frames 4000 2>&1)
code=$?
if [ "$code" -ne 0 ]; then
  printf 'the first run failed (exit %s):\n%s\n' "$code" "$out"
  exit 1
fi
