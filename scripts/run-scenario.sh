#!/usr/bin/env bash
# scripts/run-scenario.sh PELLORY SCRIPT [extra args]
# Runs one scenario headless in a fresh data folder, against a fresh stand-in server when one is built. The program
# runs inside that scratch folder, so relative screenshot paths land there (PELLORY_SCENARIO_CWD overrides it:
# scripts/docs-screenshots.sh points it at the repository to refresh docs/).
# Header lines of the scenario:
#   "# args: --set a.b=c"              program arguments
#   "# standin: METHOD PATH [JSON]"    a /__control/ call to the stand-in before the program starts (set-up before
#                                      the login); a non-2xx answer fails the scenario
#   "# store: KEY INT"                 a whole number in the fresh data folder's key-value store before the start
#   "# restart"                        (a body line) ends a run there: the program quits and starts again on the
#                                      same data folder and stand-in with the lines that follow
set -euo pipefail
bin=$(realpath "$1"); script=$(realpath "$2"); shift 2
build=$(cd "$(dirname "$bin")/.." && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=()
server=""
if [ -x "$build/standins/pellory-standin" ]; then
  portfile="$data/port"
  "$build/standins/pellory-standin" --port 0 --db "$data/standin.sqlite" --port-file "$portfile" >"$data/standin.log" 2>&1 &
  standin=$!
  trap 'kill $standin 2>/dev/null || true; rm -rf "$data"' EXIT
  for _ in $(seq 200); do [ -s "$portfile" ] && break; sleep 0.05; done
  server="http://127.0.0.1:$(cat "$portfile")"
  args+=(--server "$server")
fi
control() {  # METHOD PATH [JSON]
  local method=$1 path=$2 body=${3:-}
  [ -n "$server" ] || { echo "$script: \"# standin:\" needs the stand-in server (not built)" >&2; exit 1; }
  case "$method" in GET|POST|DELETE) ;; *) echo "$script: bad standin method \"$method\"" >&2; exit 1 ;; esac
  path=${path#/__control/}
  case "$path" in ""|/*|*..*) echo "$script: \"$2\" is not a /__control/ path" >&2; exit 1 ;; esac
  local curlargs=(-sS --max-time 30 --noproxy '*' -o "$data/control.out" -w '%{http_code}' -X "$method")
  [ -z "$body" ] || curlargs+=(-H 'Content-Type: application/json' --data-binary "$body")
  local status
  status=$(curl "${curlargs[@]}" "$server/__control/$path") || { echo "$script: standin $method $path: no answer" >&2; exit 1; }
  case "$status" in 2??) ;; *) echo "$script: standin $method $path: HTTP $status $(head -c 300 "$data/control.out")" >&2; exit 1 ;; esac
}
store() {  # KEY INT
  local key=$1 value=$2
  [[ "$key" =~ ^[A-Za-z0-9_]+$ && "$value" =~ ^-?[0-9]+$ ]] || { echo "$script: bad store line \"$key $value\"" >&2; exit 1; }
  command -v sqlite3 >/dev/null || { echo "$script: \"# store:\" needs the sqlite3 command" >&2; exit 1; }
  sqlite3 "$data/prefs.sqlite" "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value);
    INSERT OR REPLACE INTO kv(key, value) VALUES('$key', $value);"
}
while IFS= read -r line; do
  case "$line" in
    "# store:"*) read -r key value _ <<<"${line#\# store:}"; store "${key:-}" "${value:-}" ;;
    "# args:"*) read -r -a more <<<"${line#\# args:}"; args+=("${more[@]}") ;;
    "# standin:"*)
      rest=${line#\# standin:}; read -r method path body <<<"$rest"
      control "$method" "$path" "${body:-}" ;;
  esac
done <"$script"
cd "${PELLORY_SCENARIO_CWD:-$data}"
if ! grep -qx '# restart' "$script"; then
  "$bin" --headless --data-dir "$data" "${args[@]}" --script "$script" "$@"
  exit
fi
# One run per part; the scenario fails at the first part that fails.
awk -v dir="$data" 'BEGIN { n = 1 } $0 == "# restart" { n++; next } { print > (dir "/part-" n ".scn") }' "$script"
for i in $(seq 1 $(($(grep -cx '# restart' "$script") + 1))); do
  part="$data/part-$i.scn"
  [ -f "$part" ] || continue
  echo "== run $i"
  "$bin" --headless --data-dir "$data" "${args[@]}" --script "$part" "$@"
done
