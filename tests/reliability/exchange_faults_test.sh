#!/bin/sh
# The statistics run's moves of received rating files (a plain file renamed
# over an older copy, a new one, an SZDD file expanded) with a full disk, an
# I/O error and a read-only file system injected at each open, write, fsync
# and rename in turn. After each: every file either still waiting in inbound
# with the older copy untouched, or moved whole; a file left waiting is
# reported and the exit status is non-zero; the next run moves the rest.
#   exchange_faults_test.sh SNEDAR_CLI FAULT_SHIM
set -u
. "$(dirname "$0")/../support/fault_steps.sh"
cli=$1
shim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pristine=$work/pristine
srv=$pristine/server/srv1
mkdir -p "$srv/inbound"
printf '5\r\n1\r\n01.02.2020\r\n' >"$srv/old1"
printf '7\r\n2\r\n02.02.2020\r\n' >"$srv/inbound/old1"
printf '3\r\n1\r\n03.02.2020\r\n' >"$srv/inbound/new2"
printf 'SZDD\210\360\047\063A\000\005\000\000\000\377hello' >"$srv/inbound/packed"
names="old1 new2 packed"

listing() { (cd "$1" && find . -type f | sort); }

clean=$work/clean
cp -a "$pristine" "$clean"
env LD_PRELOAD="$shim" SNEDAR_FAULT_COUNT="$work/count" "$cli" --app "$clean" stats >/dev/null 2>"$work/err" ||
    fail "stats does not work without faults: $(cat "$work/err")"
counts=$(cat "$work/count")
injected=0
refused=0
for at in $(fault_steps "$counts"); do
    fault_step "$at"
    for kind in ENOSPC EIO EROFS; do
        app=$work/app
        rm -rf "$app"
        cp -a "$pristine" "$app"
        env LD_PRELOAD="$shim" SNEDAR_FAULT_OP=$op SNEDAR_FAULT_NTH=$k SNEDAR_FAULT_ERRNO=$kind \
            "$cli" --app "$app" stats >/dev/null 2>"$work/err"
        rc=$?
        injected=$((injected + 1))
        what="stats, $op #$k of $n, $kind"
        waiting=0
        s=$app/server/srv1
        for f in $names; do
            if [ -e "$s/inbound/$f" ]; then
                waiting=1
                cmp -s "$srv/inbound/$f" "$s/inbound/$f" || fail "$what: inbound/$f changed"
                if [ -e "$srv/$f" ]; then
                    cmp -s "$srv/$f" "$s/$f" || fail "$what: the older $f changed"
                elif [ -e "$s/$f" ]; then
                    fail "$what: $f both waiting and moved"
                fi
            else
                cmp -s "$clean/server/srv1/$f" "$s/$f" || fail "$what: $f lost or moved in part"
            fi
        done
        if [ "$waiting" -eq 1 ]; then
            refused=$((refused + 1))
            [ "$rc" -ne 0 ] || fail "$what: files left waiting, exit status 0"
            [ -s "$work/err" ] || fail "$what: no message"
        else
            [ "$rc" -eq 0 ] || fail "$what: everything moved, exit status $rc"
        fi
        [ "$(listing "$app")" = "$(listing "$clean")" ] || [ "$waiting" -eq 1 ] ||
            fail "$what: left $(listing "$app" | comm -23 - "$(listing "$clean" >"$work/l"; echo "$work/l")")"
        "$cli" --app "$app" stats >/dev/null 2>&1 || fail "$what: the next run fails"
        [ "$(listing "$app")" = "$(listing "$clean")" ] || fail "$what: the next run left other files"
        for f in $names; do
            cmp -s "$clean/server/srv1/$f" "$app/server/srv1/$f" || fail "$what: after the next run $f differs"
        done
    done
done
echo "stats moves: faults injected: $injected (files left waiting, reported: $refused)"
[ "$failures" -eq 0 ]
