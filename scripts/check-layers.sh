#!/usr/bin/env bash
# Fails when a file of the program includes a header of a higher layer, or the stand-in servers include the
# program. Layers, bottom up: platform, frame, reward_sdk/core, the SDK's feature layer (reward_sdk/scenes and
# reward_sdk/extensions), game, devtools, app.
set -euo pipefail
cd "$(dirname "$0")/.."
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  platform frame reward_sdk game devtools app standins |
awk -F: '
  function rank(p) {
    if (p ~ /^platform\//) return 0
    if (p ~ /^frame\//) return 1
    if (p ~ /^reward_sdk\/core\//) return 2
    if (p ~ /^reward_sdk\/(scenes|extensions)\//) return 3
    if (p ~ /^game\//) return 4
    if (p ~ /^devtools\//) return 5
    if (p ~ /^app\//) return 6
    return -1
  }
  {
    file = $1
    line = $0
    sub(/^[^:]*:[^:]*:/, "", line)
    match(line, /"[^"]+"/)
    inc = substr(line, RSTART + 1, RLENGTH - 2)
    r = rank(inc)
    if (r < 0) next
    if (file ~ /^standins\// || r > rank(file)) { print file ":" $2 ": includes " inc; bad = 1 }
  }
  END { exit bad }
' && echo "layers: every include stays in its layer or below"
