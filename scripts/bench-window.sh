#!/usr/bin/env bash
# scripts/bench-window.sh [BUILD_DIR]
# The game's window beside a peer puzzle game's (sgt-samegame), one after the other under one Xvfb: the time from
# start to the first viewable window, the resident memory 3 s after start and at the end, and the CPU used and the
# frames drawn over the next 5 s at rest. The game is measured on a first start (its welcome window) as the
# stand-in serves it (two looping glows, a marquee pass), then with the features that move switched off at the
# stand-in (nothing moving) on the welcome window and on the home screen after that first start (the gift taken),
# and on that home screen with one looping glow (the old-user invitation's badge). Then a windowed scripted game
# (taps, pops, falls, flying coins) with the worst and median frame times.
# CPU figures are noisy on a shared machine: run it twice and take the lower.
# Installs xdotool, x11-utils and sgt-puzzles when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

need=()
command -v xdotool >/dev/null || need+=(xdotool)
command -v xwininfo >/dev/null || need+=(x11-utils)
[ -x /usr/games/sgt-samegame ] || need+=(sgt-puzzles)
command -v Xvfb >/dev/null || need+=(xvfb)
if ((${#need[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "installing: ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
cmake --build "$build" --target pellory pellory-standin >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One X server for every run; its display number comes back on a pipe.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 num <&3
export DISPLAY=":$num"
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION

"$build/standins/pellory-standin" --port 0 --db "$work/standin.sqlite" --port-file "$work/port" >"$work/standin.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
server="http://127.0.0.1:$(cat "$work/port")"

ticks=$(getconf CLK_TCK)
now() { date +%s.%N; }
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# switches JSON: sets the stand-in's feature switches (for the devices that log in next).
switches() {
  curl -sS --max-time 10 --noproxy '*' -o /dev/null -X POST -H 'Content-Type: application/json' --data-binary "$1" \
    "$server/__control/switches"
}
# measure NAME COMMAND...: starts the program, waits for its first viewable window, samples memory and CPU.
measure() {
  local name="$1"; shift
  local start; start=$(now)
  "$@" >"$work/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  local shown=""
  for _ in $(seq 2000); do
    if xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then shown=$(now); break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  [ -n "$shown" ] || { echo "$name: no window"; cat "$work/$name.log"; return 1; }
  local first; first=$(awk -v a="$start" -v b="$shown" 'BEGIN {print b - a}')
  sleep "$(awk -v a="$start" -v b="$(now)" 'BEGIN {d = 3 - (b - a); print (d > 0 ? d : 0)}')"
  local rss; rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  local threads; threads=$(awk '/Threads/ {print $2}' "/proc/$pid/status")
  local c0; c0=$(cpu "$pid")
  sleep 5
  local c1; c1=$(cpu "$pid")
  local rss8; rss8=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # the game's own count of the frames it drew in its last 5 s (builds that do not report it show "-")
  local drawn; drawn=$(grep -o 'the last 5 s: [0-9]* drawn' "$work/$name.log" | tail -1 | awk '{print $5}' || true)
  printf '%-15s first window %5.2f s   resident %5.1f / %5.1f MiB   threads %2d   CPU at rest %4.1f %% of a core   drawn %4s in 5 s\n' \
    "$name" "$first" "$(awk -v k="$rss" 'BEGIN {print k / 1024}')" "$(awk -v k="$rss8" 'BEGIN {print k / 1024}')" "$threads" \
    "$(awk -v a="$c0" -v b="$c1" -v t="$ticks" 'BEGIN {print (b - a) * 100 / t / 5}')" "${drawn:--}"
}

still='{"announce": 0, "coin_wall": 0, "old_invited": 0}'
echo "Xvfb $DISPLAY, $(nproc) cores; resident after 3 s / after 8 s"
measure "first start" "$build/app/pellory" --data-dir "$work/data" --server "$server"
grep -m1 "render:" "$work/first start.log" || true
switches "$still"
measure "welcome, still" "$build/app/pellory" --data-dir "$work/home" --server "$server"
# the welcome gift taken (headless), then the home screen of the second start
printf 'wait 3\ntap ReceiveBtn\nwait 3\nquit\n' >"$work/gift.scn"
(cd "$work" && "$build/app/pellory" --headless --data-dir "$work/home" --server "$server" --script "$work/gift.scn") \
  >"$work/gift.log" 2>&1 || { echo "taking the welcome gift failed:"; tail -20 "$work/gift.log"; exit 1; }
measure "home, still" "$build/app/pellory" --data-dir "$work/home" --server "$server"
switches '{"announce": 0, "coin_wall": 0, "old_invited": 1}'
measure "home, one glow" "$build/app/pellory" --data-dir "$work/home" --server "$server"
measure sgt-samegame /usr/games/sgt-samegame

switches '{"announce": 1, "coin_wall": 1, "old_invited": 1}'  # as seeded

# Playing: the board scenario in the window, frames back to back on the manual clock.
scn=tests/scenarios/game-board.scn
args=()
while IFS= read -r line; do
  case "$line" in "# args:"*) read -r -a more <<<"${line#\# args:}"; args+=("${more[@]}") ;; esac
done <"$scn"
(cd "$work" && "$build/app/pellory" --data-dir "$work/play" --server "$server" "${args[@]}" --script "$OLDPWD/$scn") \
  >"$work/play.log" 2>&1 || { echo "the scripted game failed:"; tail -20 "$work/play.log"; exit 1; }
echo "playing (board scenario, windowed): $(grep -o 'frames: .*' "$work/play.log" | tail -1)"
