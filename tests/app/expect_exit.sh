#!/usr/bin/env bash
# expect_exit.sh CODE PATTERN COMMAND... : passes when COMMAND exits with CODE and its
# output (stdout and stderr) matches the extended regular expression PATTERN.
expected=$1 pattern=$2
shift 2
output=$("$@" 2>&1)
code=$?
if [ "$code" -ne "$expected" ]; then
  printf 'exit code %s, expected %s; output:\n%s\n' "$code" "$expected" "$output"
  exit 1
fi
if ! grep -qE -- "$pattern" <<<"$output"; then
  printf 'output does not match /%s/:\n%s\n' "$pattern" "$output"
  exit 1
fi
