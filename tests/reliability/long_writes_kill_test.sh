#!/bin/sh
# SIGKILL at any moment of the longer writes over the generated collection
# (13,500 recipes in 10 volumes): a rebuild of the title index leaves the old
# index or the whole new one, and element.inf old or new, and the next title
# query gives exactly what an undisturbed rebuild gives; an export of 1,000
# recipes leaves the old export file or the whole new one.
#   long_writes_kill_test.sh SNEDAR_CLI SOURCE_DIR
set -eu
cli=$1
src=$2
runs=${SNEDAR_KILL_RUNS:-30}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../support/kill_timing.sh"

app=$work/app
/usr/bin/python3 "$src/tools/gencollection/gen_collection.py" "$app" >/dev/null 2>&1 || fail "generator"
printf '7\r\n' >"$work/old_count"

span=$(shortest_us : "$cli" --app "$app" reindex) || fail "reindex itself fails"
cp "$app/db/base.ndx" "$work/index"
cp "$app/db/element.inf" "$work/new_count"
"$cli" --app "$app" quick "ОВ" >"$work/quick" || fail "quick"
[ "$(wc -l <"$work/quick")" -gt 100 ] || fail "the query finds too little to tell"

n_killed=0 n_none=0 n_whole=0 i=0
while [ $i -lt "$runs" ]; do
    cp "$work/old_count" "$app/db/element.inf"
    d=$(kill_delay $i $span)
    "$cli" --app "$app" reindex >/dev/null 2>&1 &
    pid=$!
    sleep "$d"
    kill -9 $pid 2>/dev/null || true
    rc=0
    { wait $pid; } 2>/dev/null || rc=$?
    [ $rc -eq 137 ] && n_killed=$((n_killed + 1))
    [ -n "${KILL_DEBUG:-}" ] && echo "delay $d rc $rc"
    if [ ! -e "$app/db/base.ndx" ]; then
        n_none=$((n_none + 1))
    elif cmp -s "$app/db/base.ndx" "$work/index"; then
        n_whole=$((n_whole + 1))
    else
        fail "after a kill at ${d}s the index is partial"
    fi
    cmp -s "$app/db/element.inf" "$work/old_count" || cmp -s "$app/db/element.inf" "$work/new_count" ||
        fail "after a kill at ${d}s element.inf is neither old nor new"
    # The next reader rebuilds a missing index and finds every title.
    "$cli" --app "$app" quick "ОВ" >"$work/again" 2>/dev/null || fail "quick after a kill at ${d}s"
    cmp -s "$work/quick" "$work/again" || fail "quick after a kill at ${d}s lists other titles"
    cmp -s "$app/db/base.ndx" "$work/index" || fail "the index rebuilt after a kill at ${d}s differs"
    i=$((i + 1))
done
[ $n_killed -gt 0 ] || fail "no run was killed before it ended"
echo "reindex of the generated collection: ${span}us, $runs runs: $n_killed killed, $n_none without index, $n_whole with the whole index"

# The export of 1,000 recipes, over an older export of the same name.
sed -n '/^##/!p' "$work/index" | tr -d '\r' | iconv -f CP1251 -t UTF-8 | awk 'NF' | head -1000 >"$work/titles"
[ "$(wc -l <"$work/titles")" -eq 1000 ] || fail "fewer than 1000 titles"
printf 'older export\r\n' >"$work/old_export"
export_all() { tr '\n' '\0' <"$work/titles" | xargs -0 "$cli" --app "$app" export big; }
old_export() { cp "$work/old_export" "$app/big.txt"; }
span=$(shortest_us old_export export_all) || fail "export itself fails"
cp "$app/big.txt" "$work/new_export"
[ "$(wc -c <"$work/new_export")" -gt 100000 ] || fail "the export is too small to tell"
n_killed=0 n_old=0 n_new=0 i=0
while [ $i -lt "$runs" ]; do
    cp "$work/old_export" "$app/big.txt"
    d=$(kill_delay $i $span)
    tr '\n' '\0' <"$work/titles" | xargs -0 "$cli" --app "$app" export big >/dev/null 2>&1 &
    pid=$!
    sleep "$d"
    # xargs runs the program as its child: both go.
    pkill -9 -P $pid 2>/dev/null || true
    kill -9 $pid 2>/dev/null || true
    rc=0
    { wait $pid; } 2>/dev/null || rc=$?
    [ $rc -ne 0 ] && n_killed=$((n_killed + 1))
    if cmp -s "$app/big.txt" "$work/old_export"; then
        n_old=$((n_old + 1))
    elif cmp -s "$app/big.txt" "$work/new_export"; then
        n_new=$((n_new + 1))
    else
        fail "after a kill at ${d}s the export is neither old nor new"
    fi
    i=$((i + 1))
done
[ $n_killed -gt 0 ] || fail "no export was killed before it ended"
export_all >/dev/null || fail "export after the kills"
cmp -s "$app/big.txt" "$work/new_export" || fail "the export after the kills differs"
echo "export of 1000 recipes: ${span}us, $runs runs: $n_killed killed, $n_old old, $n_new new"
