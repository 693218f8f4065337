#!/usr/bin/env bash
# demo_window.sh PELLORY PNG: shows the demo page in a real X window under Xvfb, screenshots it, checks the picture.
set -euo pipefail
bin="$1"; png="$2"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'frames 3\nexpect-active Demo(Clone)/Panel/OkButton\nscreenshot %s\nquit\n' "$png" >"$work/demo.scn"
rm -f "$png"
env -u SDL_VIDEODRIVER xvfb-run -a "$bin" --data-dir "$work" --template ui/Demo --script "$work/demo.scn"
python3 "$here/check_png.py" "$png" 16

# The X server going away ends the window's program at once with status 1 (it must not hang in its exit-time
# clean-up on the dead connection).
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 num <&3
printf 'wait 3600\n' >"$work/long.scn"
env -u SDL_VIDEODRIVER DISPLAY=":$num" SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work" --template ui/Demo \
  --script "$work/long.scn" >"$work/lost.log" 2>&1 &
pid=$!
for _ in $(seq 100); do grep -q 'render:' "$work/lost.log" 2>/dev/null && break; sleep 0.1; done
kill "$xvfb"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  kill -9 "$pid"
  echo "FAIL: the program was still running 10 s after its X server went away" >&2
  exit 1
fi
status=0; wait "$pid" || status=$?
[ "$status" = 1 ] || { echo "FAIL: exit status $status after the X server went away, expected 1" >&2; cat "$work/lost.log" >&2; exit 1; }
grep -q 'the connection to the X server was lost' "$work/lost.log" || { echo "FAIL: no log line" >&2; exit 1; }
