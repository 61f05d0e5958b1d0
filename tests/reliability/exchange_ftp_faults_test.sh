#!/bin/sh
# The exchange's own writes against a real FTP server on 127.0.0.1 (receiving
# into inbound; sending: the outbound files and the oldbound copies), with a
# full disk, an I/O error, a read-only file system and a kill injected before
# each open, write, fsync and rename in turn (tests/support/FaultInjection.c).
# After each: every received file waiting whole or not at all, the older
# files untouched; success reported only when all is done, else a message
# and a non-zero exit; and the next run
# brings the server's totals and the local copies to what an undisturbed run
# gives. Only a kill between recording a copy and its upload may leave one
# rating uncounted; no fault counts one twice.
#   exchange_ftp_faults_test.sh SNEDAR_CLI FAULT_SHIM SOURCE_DIR
set -u
. "$(dirname "$0")/../support/fault_steps.sh"
cli=$1
shim=$2
src=$3
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT

served=$work/served
/usr/bin/python3 "$src/tests/exchange/ftp_server.py" --root "$served" --port-file "$work/port" \
    --user 'anna:пароль' &
pid=$!
i=0
while [ ! -s "$work/port" ]; do
    i=$((i + 1))
    [ $i -lt 500 ] || { echo "FAIL: the FTP server does not start"; exit 1; }
    sleep 0.02
done
host=127.0.0.1:$(cat "$work/port")

# The server's totals: one the user has never received, one already waiting.
spristine=$work/spristine
put "$spristine/reiting/Блины" 7 2 01.02.2024
put "$spristine/reiting/Каша" 4 1 02.02.2024
put "$spristine/reiting/Уха" 9 3 03.02.2024
# The user: Уха changed from 3 to 5 (sends 2), Борщ never sent (sends 4), Щи unchanged.
pristine=$work/pristine
put "$pristine/db/server_r.inf" "$host" "Россия" "тестовый" "anna" "$("$cli" encode-password 'пароль')"
put "$pristine/useroz.inf" '####' 'Уха' 5 '####' 'Борщ' 4 '####' 'Щи' 3
sf=$pristine/server/$host
put "$sf/oldbound/Уха" 3 1 01.01.2024
put "$sf/oldbound/Щи" 3 1 01.01.2024
put "$sf/inbound/Каша" 1 1 01.01.2000
mkdir -p "$sf/outbound"

listing() { (cd "$1" && find . -type f ! -name '*.lock' ! -name '.*.tmp ' ! -name '.part-*' | sort); }
reset() { # reset APP: the pristine user and server
    rm -rf "$1" "$served/reiting"
    cp -a "$pristine" "$1"
    cp -a "$spristine/reiting" "$served/reiting"
}
old_or_new() { # old_or_new OLD NEW NOW: NOW is OLD or NEW, a missing file as well
    if [ -e "$3" ]; then
        cmp -s "$1" "$3" || cmp -s "$2" "$3"
    else
        [ ! -e "$1" ] || [ ! -e "$2" ]
    fi
}
same_tree() { [ "$(listing "$1")" = "$(listing "$2")" ] && diff -r "$1" "$2" >/dev/null 2>&1; }
files_of() { (cd "$1" && find . -type f ! -name '*.lock' ! -name '.*.tmp ' ! -name '.part-*'); }

injected=0
killed=0
refused=0
benign=0
steps_total=0
for step in receive send; do
    clean=$work/clean
    reset "$clean"
    if ! env LD_PRELOAD="$shim" SNEDAR_FAULT_COUNT="$work/count" "$cli" --app "$clean" exchange "$step" \
        >/dev/null 2>"$work/err" </dev/null; then
        fail "$step does not work without faults: $(cat "$work/err")"
        continue
    fi
    rm -rf "$work/sclean"
    cp -a "$served/reiting" "$work/sclean"
    counts=$(cat "$work/count")
    for at in $(fault_steps "$counts"); do
        fault_step "$at"
        steps_total=$((steps_total + 1))
        for kind in ENOSPC EIO EROFS KILL; do
            app=$work/app
            reset "$app"
            env LD_PRELOAD="$shim" SNEDAR_FAULT_OP=$op SNEDAR_FAULT_NTH=$k SNEDAR_FAULT_ERRNO=$kind \
                "$cli" --app "$app" exchange "$step" >"$work/out" 2>"$work/err" </dev/null
            rc=$?
            injected=$((injected + 1))
            what="$step, $op #$k of $n, $kind"
            s=$app/server/$host
            if [ "$step" = receive ]; then
                cmp -s "$sf/inbound/Каша" "$s/inbound/Каша" || fail "$what: the waiting Каша changed"
                for f in Блины Уха; do
                    [ ! -e "$s/inbound/$f" ] || cmp -s "$spristine/reiting/$f" "$s/inbound/$f" ||
                        fail "$what: inbound/$f received in part"
                done
            else
                for f in $(files_of "$spristine/reiting") $(files_of "$work/sclean"); do
                    old_or_new "$spristine/reiting/$f" "$work/sclean/$f" "$served/reiting/$f" ||
                        fail "$what: the server's $f is neither old nor new"
                done
            fi
            if [ "$kind" = KILL ]; then
                killed=$((killed + 1))
                [ "$rc" -eq 137 ] || fail "$what: not killed (exit $rc)"
            elif [ "$rc" -eq 0 ]; then
                benign=$((benign + 1))
                same_tree "$clean" "$app" && same_tree "$work/sclean" "$served/reiting" ||
                    fail "$what: reported success without doing it all"
            else
                refused=$((refused + 1))
                [ -s "$work/err" ] || grep -q 'Не грузится' "$work/out" || fail "$what: no message"
            fi
            if [ "$kind" = KILL ] && [ "$step" = send ]; then
                # A killed sender leaves its recipe's lock on the server; minutes later it is stale.
                for o in "$served"/reiting/.*.lock/owner; do
                    [ ! -e "$o" ] || touch -d '-10 min' "$o"
                done
            fi
            "$cli" --app "$app" exchange "$step" >/dev/null 2>"$work/err" </dev/null ||
                fail "$what: the next run fails: $(cat "$work/err")"
            if [ "$step" = receive ]; then
                same_tree "$clean/server" "$app/server" || fail "$what: after the next run inbound differs"
            elif [ "$kind" = KILL ]; then
                off=0
                for f in $(files_of "$work/sclean"); do
                    cmp -s "$work/sclean/$f" "$served/reiting/$f" && continue
                    off=$((off + 1))
                    old_or_new "$spristine/reiting/$f" /nonexistent "$served/reiting/$f" ||
                        fail "$what: after the next run the server's $f is neither the old nor the new total"
                done
                [ "$off" -le 1 ] || fail "$what: after the next run $off totals are short"
            else
                same_tree "$work/sclean" "$served/reiting" || fail "$what: after the next run the server differs"
                same_tree "$clean/server/$host/oldbound" "$s/oldbound" ||
                    fail "$what: after the next run oldbound differs"
            fi
        done
    done
done
echo "exchange steps: 2, file steps: $steps_total, faults injected: $injected" \
    "(killed: $killed; reported: $refused; without effect: $benign)"
[ "$failures" -eq 0 ]
