#!/usr/bin/env bash
# refused_run_touches_nothing.sh GAME: a run refused for a bad argument exits 2 before the
# store is opened, so no profile is made, written or moved aside.
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
damaged=$dir/damaged.sqlite
printf 'not a store' >"$damaged"

refused() {  # refused MESSAGE ARGS...: the run exits 2 naming MESSAGE
  local message=$1
  shift
  output=$("$game" --headless --frames 2 "$@" 2>&1)
  code=$?
  if [ "$code" -ne 2 ] || ! grep -qF -- "$message" <<<"$output"; then
    printf 'expected exit 2 and "%s" for %s; got %s:\n%s\n' "$message" "$*" "$code" "$output"
    exit 1
  fi
}
refused 'unknown scene "Bogus"' --scene Bogus --pref Money=i:1 --profile "$dir/new.sqlite"
refused 'is a folder, not a file' --script "$dir" --scene RenderShowcase --pref Money=i:1 --profile "$dir/new.sqlite"
refused 'unknown scene "Bogus"' --scene Bogus --profile "$damaged"
if [ -e "$dir/new.sqlite" ]; then echo "a refused run made a profile"; exit 1; fi
if [ "$(cat "$damaged")" != 'not a store' ] || ls "$dir" | grep -q corrupt; then
  echo "a refused run moved a damaged profile aside"
  exit 1
fi
