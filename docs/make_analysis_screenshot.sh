#!/usr/bin/env bash
# Makes docs/analysis_window.png (the main window and the analysis window that
# came up by itself after the run) and docs/analysis_picture.png (its 図 page)
# for docs/claims_example.txt, the real windows under Xvfb.
#
# Needs, besides a release build (scripts/start or cmake --preset release):
#   apt-get install xvfb xauth xdotool imagemagick
# None of them is needed to build or test Zelkit.
set -euo pipefail
cd "$(dirname "$0")/.."

app=${1:-build/release/app/zelkit}
display=:96
home=$(mktemp -d)  # fresh settings: the analysis window comes up beside the main one

Xvfb "$display" -screen 0 1400x720x24 -nolisten tcp &
xvfb_pid=$!
trap 'kill "$app_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 1
export DISPLAY=$display HOME=$home

find_window() {
  local found=""
  for _ in $(seq 50); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -1 || true)
    [[ -n "$found" ]] && break
    sleep 0.2
  done
  [[ -n "$found" ]] || { echo "make_analysis_screenshot: no window $1" >&2; exit 1; }
  echo "$found"
}

shoot() {  # window file
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  echo "wrote $2 (${WIDTH}x${HEIGHT})"
}

"$app" docs/claims_example.txt &
app_pid=$!
main=$(find_window '^Zelkit202C$')
xdotool windowmove "$main" 0 0
sleep 0.5
xdotool windowfocus --sync "$main" key alt+r
analysis=$(find_window '^解析結果$')
sleep 1.5
xdotool mousemove 1390 710
import -window root -crop 1400x720+0+0 +repage docs/analysis_window.png
echo "wrote docs/analysis_window.png"

xdotool windowfocus --sync "$analysis" key alt+g
sleep 1
shoot "$analysis" docs/analysis_picture.png
