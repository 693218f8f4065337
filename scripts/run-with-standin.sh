#!/usr/bin/env bash
# scripts/run-with-standin.sh BUILD_DIR [pellory args...]
# Starts pellory-standin on a free loopback port (when it is built), runs the game against it, stops it after.
set -euo pipefail
build="$1"; shift
data="${XDG_DATA_HOME:-$HOME/.local/share}/pellory"
mkdir -p "$data"
args=()
if [ -x "$build/standins/pellory-standin" ]; then
  portfile=$(mktemp)
  "$build/standins/pellory-standin" --port 0 --db "$data/standin.sqlite" --port-file "$portfile" &
  standin=$!
  trap 'kill $standin 2>/dev/null || true; rm -f "$portfile"' EXIT
  for _ in $(seq 100); do [ -s "$portfile" ] && break; sleep 0.05; done
  args+=(--server "http://127.0.0.1:$(cat "$portfile")")
fi
"$build/app/pellory" --data-dir "$data" "${args[@]}" "$@"
