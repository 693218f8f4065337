#!/usr/bin/env bash
# Fails when code parses JSON text around the one bounded entry: the program through platform/json/JsonParse.cpp,
# the stand-in servers through standins/JsonText.cpp (nesting past their bound is refused there).
set -euo pipefail
cd "$(dirname "$0")/.."
found=$(grep -rnE --include='*.h' --include='*.cpp' '(json|Json|JSON)::(parse|sax_parse|accept|from_cbor|from_msgpack|from_ubjson|from_bson)\(|>>[[:space:]]*(j|json|doc)\b' \
  platform frame reward_sdk game devtools app standins |
  grep -vE '^(platform/json/JsonParse\.cpp|standins/JsonText\.cpp):' || true)
if [ -n "$found" ]; then
  echo "JSON text parsed around the bounded entry (use engine::json::Parse / engine::ParsePlainJson / standin::ParseJson):"
  echo "$found"
  exit 1
fi
echo "json: every parse goes through the bounded entry"
