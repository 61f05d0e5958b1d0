#!/bin/sh
# SIGKILL at any moment of an update applying a 20 MB volume from a local
# folder, and of a statistics run moving 20,000 received files: afterwards
# every file is old or new (a volume never in part, a received file waiting
# or moved whole, never lost), and the next run completes without repair.
#   update_stats_kill_test.sh SNEDAR_CLI
set -eu
cli=$1
runs=${SNEDAR_KILL_RUNS:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../support/kill_timing.sh"
listing() { (cd "$1" && find . -type f ! -name '*.lock' | sort); }

# ---- the update
pristine=$work/pristine
mkdir -p "$pristine/db" "$work/upd"
printf 'vol1.dat\r\n' >"$pristine/db/base.inf"
printf 'Супы\r\n Борщ\r\n' >"$pristine/db/base.lst"
printf 'older volume\r\n' >"$pristine/db/big.dat"
printf '#big\r\n$big.dat\r\n@big.lst\r\n#end\r\n' >"$work/upd/index.db"
printf 'Большие\r\n Пирог\r\n' >"$work/upd/big.lst"
awk 'BEGIN { for (i = 0; i < 260000; i++)
    printf "@@@@@-START-@@@@@\r\nRecipe %d\r\n\r\n\r\n#####-LIST-######\r\nFlour, water.\r\n@@@@@-STOP-@@@@@@\r\n", i }' >"$work/upd/big.dat"
[ "$(wc -c <"$work/upd/big.dat")" -gt 20000000 ] || fail "the volume is under 20 MB"
update() { "$cli" --app "$1" update --local "$work/upd" --no-pause </dev/null; }

clean=$work/clean
fresh_clean() { rm -rf "$clean" && cp -a "$pristine" "$clean"; }
span=$(shortest_us fresh_clean update "$clean") || fail "the update itself fails"
n_killed=0 n_old=0 n_new=0 i=0
app=$work/app
while [ $i -lt "$runs" ]; do
    rm -rf "$app"
    cp -a "$pristine" "$app"
    d=$(kill_delay $i $span)
    "$cli" --app "$app" update --local "$work/upd" --no-pause </dev/null >/dev/null 2>&1 &
    pid=$!
    sleep "$d"
    kill -9 $pid 2>/dev/null || true
    rc=0
    { wait $pid; } 2>/dev/null || rc=$?
    [ $rc -eq 137 ] && n_killed=$((n_killed + 1))
    for f in db/big.dat db/base.inf db/base.lst; do
        cmp -s "$pristine/$f" "$app/$f" || cmp -s "$clean/$f" "$app/$f" ||
            fail "after a kill at ${d}s $f is neither old nor new"
    done
    if cmp -s "$pristine/db/big.dat" "$app/db/big.dat"; then n_old=$((n_old + 1)); else n_new=$((n_new + 1)); fi
    update "$app" >/dev/null 2>"$work/err" || fail "the update after a kill at ${d}s: $(cat "$work/err")"
    for f in db/big.dat db/base.inf db/base.lst db/upgrade.inf; do
        cmp -s "$clean/$f" "$app/$f" || fail "after a kill at ${d}s and a new run $f differs"
    done
    # A killed run's temporary copy of the volume goes with the next run (small
    # ones of the shared lists may stay: another program may be writing them).
    ! listing "$app" | grep -q '^\./db/\.big\.dat\..*\.tmp $' ||
        fail "after a kill at ${d}s and a new run the volume's temporary copy stays"
    [ ! -e "$app/db/upgrade.run" ] || fail "after a kill at ${d}s and a new run the block's journal stays"
    i=$((i + 1))
done
[ $n_killed -gt 0 ] || fail "no update was killed before it ended"
echo "update of a 20 MB volume: ${span}us, $runs runs: $n_killed killed, $n_old old volume, $n_new new"

# ---- the statistics run
spristine=$work/spristine
/usr/bin/python3 - "$spristine" <<'PY'
import os, sys
srv = os.path.join(sys.argv[1], "server", "srv1")
os.makedirs(os.path.join(srv, "inbound"))
for i in range(20000):
    with open(os.path.join(srv, "inbound", "r%05d" % i), "wb") as f:
        f.write(b"%d\r\n1\r\n01.02.2020\r\n" % i)
    if i % 4 == 0:  # an older copy the move replaces
        with open(os.path.join(srv, "r%05d" % i), "wb") as f:
            f.write(b"old\r\n")
PY
check_moves() { # check_moves APP: each file waiting as received (older copy kept) or moved whole
    /usr/bin/python3 - "$spristine/server/srv1" "$1/server/srv1" <<'PY'
import os, sys
old, now = sys.argv[1], sys.argv[2]
def read(p):
    try:
        with open(p, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None
waiting = 0
for n in os.listdir(os.path.join(old, "inbound")):
    received = read(os.path.join(old, "inbound", n))
    w = read(os.path.join(now, "inbound", n))
    moved = read(os.path.join(now, n))
    if w is not None:
        waiting += 1
        if w != received or moved != read(os.path.join(old, n)):
            sys.exit("%s: waiting, but changed" % n)
    elif moved != received:
        sys.exit("%s: lost or moved in part" % n)
print(waiting)
PY
}
fresh_sclean() { rm -rf "$work/sclean" && cp -a "$spristine" "$work/sclean"; }
span=$(shortest_us fresh_sclean "$cli" --app "$work/sclean" stats) || fail "stats itself fails"
[ "$(check_moves "$work/sclean")" = 0 ] || fail "stats left files waiting"
n_killed=0 n_partly=0 i=0
while [ $i -lt "$runs" ]; do
    rm -rf "$app"
    cp -a "$spristine" "$app"
    d=$(kill_delay $i $span)
    "$cli" --app "$app" stats >/dev/null 2>&1 &
    pid=$!
    sleep "$d"
    kill -9 $pid 2>/dev/null || true
    rc=0
    { wait $pid; } 2>/dev/null || rc=$?
    [ $rc -eq 137 ] && n_killed=$((n_killed + 1))
    left=$(check_moves "$app") || fail "after a kill at ${d}s: $left"
    [ "$left" -gt 0 ] && [ "$left" -lt 20000 ] && n_partly=$((n_partly + 1))
    "$cli" --app "$app" stats >/dev/null 2>"$work/err" || fail "stats after a kill at ${d}s: $(cat "$work/err")"
    [ "$(check_moves "$app")" = 0 ] || fail "stats after a kill at ${d}s left files waiting"
    [ "$(listing "$app")" = "$(listing "$work/sclean")" ] || fail "stats after a kill at ${d}s left other files"
    i=$((i + 1))
done
[ $n_killed -gt 0 ] || fail "no statistics run was killed before it ended"
echo "statistics moving 20000 files: ${span}us, $runs runs: $n_killed killed, $n_partly stopped part way"
