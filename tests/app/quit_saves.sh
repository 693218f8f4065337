#!/usr/bin/env bash
# tests/app/quit_saves.sh PELLORY
# Each way out (a script's quit, SIGTERM, SIGINT, SIGHUP, closing the window under Xvfb where xvfb-run and python3-xlib
# are there, with or without a script still running) saves the board in progress: "Starts" is in the store's main file with no write-ahead log left behind, and a
# restart in the same folder shows that board (it saves it unchanged).
set -euo pipefail
bin=$(realpath "$1")
build=$(cd "$(dirname "$bin")/.." && pwd)
work=$(mktemp -d)
trap 'kill $standin 2>/dev/null || true; rm -rf "$work"' EXIT
"$build/standins/pellory-standin" --port 0 --db "$work/standin.sqlite" --port-file "$work/port" >"$work/standin.log" 2>&1 &
standin=$!
for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
server="http://127.0.0.1:$(cat "$work/port")"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# A fresh install past the newcomer window, one group popped: a board no new game would deal.
play() {  # TAIL: the script's last line
  # (the tutorial's currency mall walked through its step guide and closed)
  local mall=SDKGaming/QXCurrencyMallView
  printf '%s\n' 'wait 2.5' 'tap ReceiveBtn' 'frames 5' 'tap Global/UIRoot/UIMain(Clone)/SdkBtns/Mall/Btn' 'wait 1' \
    "tap $mall/SdkGuide/NextBtn" 'wait 1.2' "tap $mall/Root/PointsMall/Mall/convertBtn" \
    "tap $mall/Root/PointsMall/Mall/Head/creditCardBtn" 'wait 1' 'tap SDKGaming/QXCreditCardView/Root/btn_close' \
    'frames 3' "tap $mall/Root/PointsMall/close" 'frames 5' \
    'tap Global/UIRoot/UIMain(Clone)/Board/BubbleParent/bubble10/Btn' 'wait 1.2' "$1"
}
starts() { sqlite3 "file:$1/prefs.sqlite?immutable=1" "SELECT value FROM kv WHERE key = 'Starts'"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
ways=(quit TERM INT HUP)
if command -v xvfb-run >/dev/null && /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then ways+=(close close-scripted); fi
for way in "${ways[@]}"; do
  dir="$work/$way"
  if [ "$way" = quit ]; then
    play quit >"$work/play.scn"
    "$bin" --headless --data-dir "$dir" --server "$server" --set sdk.newLuckyWheel.off=true --script "$work/play.scn" \
      >"$work/$way.log" 2>&1 || fail "$way: exit status $?"
  elif [ "$way" = close ]; then
    # the windowed loop in a real X window, closed by the window's close request
    env -u SDL_VIDEODRIVER xvfb-run -a sh -c '"$1" --data-dir "$2" --server "$3" --set sdk.newLuckyWheel.off=true \
        >"$4" 2>&1 & pid=$!
      for _ in $(seq 100); do grep -q game_in "$4" 2>/dev/null && break; sleep 0.1; done
      /usr/bin/python3 "$5" Pellory || kill $pid
      wait $pid' sh "$bin" "$dir" "$server" "$work/$way.log" "$here/close_window.py" || fail "$way: exit status $?"
  elif [ "$way" = close-scripted ]; then
    # a scripted run in a real X window, closed while its script waits an hour
    { play dump-tree; echo 'wait 3600'; } >"$work/play.scn"
    env -u SDL_VIDEODRIVER xvfb-run -a sh -c '"$1" --data-dir "$2" --server "$3" --set sdk.newLuckyWheel.off=true \
        --script "$6" >"$4" 2>&1 & pid=$!
      for _ in $(seq 300); do grep -q "UIMain(Clone)" "$4" 2>/dev/null && break; sleep 0.1; done
      /usr/bin/python3 "$5" Pellory || kill $pid
      for _ in $(seq 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
      kill $pid 2>/dev/null
      wait $pid' sh "$bin" "$dir" "$server" "$work/$way.log" "$here/close_window.py" \
      "$work/play.scn" || fail "$way: exit status $? (the close button did not end the script)"
  else
    if [ "$way" = TERM ] || [ "$way" = HUP ]; then
      # the free-running headless loop, signalled between frames
      "$bin" --headless --data-dir "$dir" --server "$server" --set sdk.newLuckyWheel.off=true >"$work/$way.log" 2>&1 &
      pid=$!
      for _ in $(seq 100); do grep -q 'game_in' "$work/$way.log" 2>/dev/null && break; sleep 0.1; done
    else
      # a script read from a pipe, signalled while it waits for its next line
      mkfifo "$work/script.fifo"
      "$bin" --headless --data-dir "$dir" --server "$server" --set sdk.newLuckyWheel.off=true \
        --script - <"$work/script.fifo" >"$work/$way.log" 2>&1 &
      pid=$!
      exec 3>"$work/script.fifo"
      play dump-tree >&3
      for _ in $(seq 100); do grep -q 'UIMain(Clone)' "$work/$way.log" 2>/dev/null && break; sleep 0.1; done
    fi
    sleep 0.5
    kill -s "$way" "$pid"
    status=0; wait "$pid" || status=$?
    expected=$(case $way in TERM) echo 143;; INT) echo 130;; HUP) echo 129;; esac)
    [ "$status" = "$expected" ] || fail "$way: exit status $status, expected $expected"
    exec 3>&- 2>/dev/null || true
  fi
  saved=$(starts "$dir")
  [ -n "$saved" ] || fail "$way: \"Starts\" is empty in the main file"
  [ ! -s "$dir/prefs.sqlite-wal" ] || fail "$way: a write-ahead log was left behind"
  printf '%s\n' 'wait 2.5' 'quit' >"$work/again.scn"
  "$bin" --headless --data-dir "$dir" --server "$server" --set sdk.newLuckyWheel.off=true --script "$work/again.scn" \
    >"$work/$way-again.log" 2>&1 || fail "$way: the restart failed"
  [ "$(starts "$dir")" = "$saved" ] || fail "$way: the restart did not show the saved board"
  echo "$way: board saved and shown again"
done
