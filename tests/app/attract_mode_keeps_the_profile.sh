#!/usr/bin/env bash
# attract_mode_keeps_the_profile.sh GAME: the exhibition on screen plays on a copy of the
# player's store: what its match writes (the stage rotation) never reaches the profile, and a
# key hands the player's own store back to the menu. Skipped (77) without a display.
set -u
game=$1
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "no display to open a window on: skipped"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/leave.script" <<'SCRIPT'
wait frames 20
expect pref int CurrentMap 4
key tap Space
wait until active "Canvas/HomePage" 20
expect pref int CurrentMap 3
expect pref str TypeGame "Campaign"
SCRIPT
output=$("$game" --exhibition --seed 1 --window 640x360 --profile "$dir/profile.sqlite" --pref CurrentMap=i:3 \
  --pref TypeGame=s:Campaign --script "$dir/leave.script" 2>&1)
code=$?
if [ "$code" -ne 0 ]; then
  printf 'exit code %s, expected 0; output:\n%s\n' "$code" "$output"
  exit 1
fi
