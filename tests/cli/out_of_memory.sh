#!/bin/sh
# Runs zelkit-tree in each output format on 20,000 claims with its address
# space cut to a few tens of megabytes: each run must give its output or end
# with exit status 2 and "メモリが不足しています", never abort (a bad_alloc
# thrown while another unwinds ends the process with SIGABRT).
#
#   tests/cli/out_of_memory.sh build/release/cli/zelkit-tree
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
claims=$dir/claims.txt
printf '【請求項1】Ａ。\n' > "$claims"
seq 2 20000 | awk '{ printf "【請求項%d】請求項%d又は%dに記載のＡ。\n", $1, ($1 > 2 ? $1 - 2 : 1), $1 - 1 }' >> "$claims"
failed=0
for limit in 24000 32000 48000 64000 96000 128000 160000; do
  for format in tree json tsv csv html dot; do
    status=0
    ( ulimit -v "$limit"; exec "$tool" --format "$format" "$claims" ) > /dev/null 2> "$dir/err" || status=$?
    if [ "$status" -eq 2 ] && grep -q 'メモリが不足しています' "$dir/err"; then continue; fi
    if [ "$status" -eq 0 ] || [ "$status" -eq 1 ]; then continue; fi
    echo "--format $format under ulimit -v $limit: exit status $status: $(head -c 300 "$dir/err")"
    failed=1
  done
done
exit $failed
