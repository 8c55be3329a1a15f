#!/usr/bin/env bash
# Every output of zelkit-tree on every text of the bad-input table, each as a
# whole process: its time and peak memory (/usr/bin/time -f '%e %M'), one
# line each, and the largest of both at the end. Every accepted input is to
# end within 20 s and 1 GB in every output; the script exits 1 when one does
# not.
#
#   bench/outputs_on_bad_texts.sh [BUILD_DIR] [-- TOOL_OPTIONS...]
#
# BUILD_DIR is build/release when not given. TOOL_OPTIONS go to every run,
# e.g. `-- --max-input-bytes 100000000` to let the texts over the input limit
# (8 MiB) through as well.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
if [[ $# -gt 0 && $1 != -- ]]; then
  build=$1
  shift
fi
[[ ${1:-} == -- ]] && shift
tool=$build/cli/zelkit-tree
[[ -x $tool && -x $build/bench/zelkit_bad_texts ]] || {
  echo "build $tool and $build/bench/zelkit_bad_texts first" >&2
  exit 2
}
texts=$(mktemp -d)
trap 'rm -rf "$texts"' EXIT
"$build/bench/zelkit_bad_texts" "$texts"

outputs=("tree:" "records:--records" "full:--reading full" "check:--check" "json:--format json"
  "tsv:--format tsv" "csv:--format csv" "dot:--format dot" "svg:--format svg" "html:--format html")
max_seconds=0
max_kb=0
over=0
printf '%-40s %-8s %6s %9s %s\n' text output seconds peak_MB status
for file in "$texts"/*.txt; do
  name=$(basename "$file" .txt)
  for output in "${outputs[@]}"; do
    label=${output%%:*}
    read -r -a options <<<"${output#*:}"
    status=0
    /usr/bin/time -o "$texts/time" -f '%e %M' timeout 60 "$tool" "${options[@]}" "$@" "$file" \
      >/dev/null 2>/dev/null || status=$?
    # With a status other than 0, time writes a line of its own first.
    read -r seconds kb < <(tail -n 1 "$texts/time")
    [[ $seconds =~ ^[0-9.]+$ ]] || { seconds=60; kb=0; status=124; }
    printf '%-40s %-8s %6.2f %9.1f %s\n' "$name" "$label" "$seconds" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$status"
    if awk -v s="$seconds" -v m="$max_seconds" 'BEGIN { exit !(s > m) }'; then max_seconds=$seconds; fi
    ((kb > max_kb)) && max_kb=$kb
    if awk -v s="$seconds" -v k="$kb" 'BEGIN { exit !(s > 20 || k > 1024 * 1024) }' || ((status == 124)); then
      over=1
    fi
  done
done
echo "largest: ${max_seconds} s, $(awk -v k="$max_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB"
exit "$over"
