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
