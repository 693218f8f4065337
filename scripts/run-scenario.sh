#!/usr/bin/env bash
# scripts/run-scenario.sh PELLORY SCRIPT [extra args]
# Runs one scenario headless in a fresh data folder, against a fresh stand-in server when one is built. The program
# runs inside that scratch folder, so relative screenshot paths land there (PELLORY_SCENARIO_CWD overrides it:
# scripts/docs-screenshots.sh points it at the repository to refresh docs/).
set -euo pipefail
bin=$(realpath "$1"); script=$(realpath "$2"); shift 2
build=$(cd "$(dirname "$bin")/.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=()
if [ -x "$build/standins/pellory-standin" ]; then
  portfile="$data/port"
  "$build/standins/pellory-standin" --port 0 --db "$data/standin.sqlite" --port-file "$portfile" >"$data/standin.log" 2>&1 &
  standin=$!
  trap 'kill $standin 2>/dev/null || true; rm -rf "$data"' EXIT
  for _ in $(seq 200); do [ -s "$portfile" ] && break; sleep 0.05; done
  args+=(--server "http://127.0.0.1:$(cat "$portfile")")
fi
# A scenario may add program arguments on a line of its own: "# args: --set a.b=c".
while IFS= read -r line; do
  case "$line" in "# args:"*) read -r -a more <<<"${line#\# args:}"; args+=("${more[@]}") ;; esac
done <"$script"
cd "${PELLORY_SCENARIO_CWD:-$data}"
"$bin" --headless --data-dir "$data" "${args[@]}" --script "$script" "$@"
