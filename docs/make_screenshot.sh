#!/usr/bin/env bash
# Makes docs/window.png: the real window under Xvfb after the worked example
# has been pasted into the input box and run with Alt+R. With a claims file
# and a picture's name, that file is pasted instead, and the picture is made
# once the checks have run:
#
#   docs/make_screenshot.sh build/release/app/zelkit docs/tree_notice.png docs/dropped_citation.txt
#
# Needs, besides a release build (scripts/start or cmake --preset release):
#   apt-get install xvfb xauth xdotool xclip imagemagick
# None of them is needed to build or test Zelkit.
set -euo pipefail
cd "$(dirname "$0")/.."

app=${1:-build/release/app/zelkit}
out=${2:-docs/window.png}
claims=${3:-}
display=:97

Xvfb "$display" -screen 0 1400x720x24 -nolisten tcp &
xvfb_pid=$!
trap 'kill "$app_pid" "$xvfb_pid" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display

"$app" &
app_pid=$!
for _ in $(seq 50); do
  window=$(xdotool search --name '^Zelkit202C$' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] && break
  sleep 0.2
done
[[ -n "$window" ]] || { echo "make_screenshot: the window did not appear" >&2; exit 1; }
xdotool windowmove "$window" 0 0
sleep 0.5

if [[ -n "$claims" ]]; then
  xclip -selection clipboard <"$claims"
else
  printf '%s\r\n' \
    '【請求項１】' \
    '　モータと、前記モータを制御する制御部と、を備える駆動装置。' \
    '【請求項２】' \
    '　前記制御部はインバータを含む、請求項１に記載の駆動装置。' \
    '【請求項３】' \
    '　前記モータはブラシレスモータである、請求項１又は２に記載の駆動装置。' \
    '【請求項４】' \
    '　冷却ファンをさらに備える、請求項３に記載の駆動装置。' |
    xclip -selection clipboard
fi
# Into the input box: click it, paste, run with Alt+R.
xdotool mousemove 100 100 click 1
sleep 0.3
xdotool key ctrl+v
sleep 0.3
xdotool key alt+r
sleep 2
xdotool mousemove 1390 710  # no tooltip in the picture

eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "wrote $out (${WIDTH}x${HEIGHT})"
