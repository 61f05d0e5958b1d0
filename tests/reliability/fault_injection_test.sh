#!/bin/sh
# Every writer of a user file and of db/, with a full disk, an I/O error and a
# read-only file system injected at each of its open, write, fsync and rename
# calls in turn (tests/support/FaultInjection.c). After a failed write: the
# old file byte for byte, a message, a non-zero exit, no stray file, and the
# same command then works. A fault the writer cannot see (the folder's fsync
# after the rename) must leave the complete new file. A kill just before each
# of those calls must leave each file old or new, and the same command then
# writes what an undisturbed run writes.
#   fault_injection_test.sh SNEDAR_CLI WRITER_DRIVER FAULT_SHIM
set -u
. "$(dirname "$0")/../support/fault_steps.sh"
cli=$1
driver=$2
shim=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pristine=$work/pristine
put "$pristine/userbase.db" 'вступление без конца строки?' '####' 'Мой борщ' 'Свёкла' '####' 'Щи' 'Капуста'
put "$pristine/useroz.inf" '####' 'Борщ' '5' 'Оценка от 01.02.2020' 'вкусно' '####' 'Щи' '3'
put "$pristine/comment/Борщ" 'старый комментарий'
put "$pristine/db/base.lst" 'Супы' ' Борщ' ' Щи' 'Каши' ' Гречка'
put "$pristine/db/user.inf" '[checkpoint]' '1' '[END checkpoint]'
put "$pristine/snedar.ini" '1' '0' '/tmp/картинки' '0' '1'
put "$pristine/db/ingr.lst" 'соль' 'свёкла:буряк' 'капуста'
put "$pristine/db/base.inf" 'v1.dat'
put "$pristine/db/v1.dat" '@@@@@-START-@@@@@' 'Борщ' '' '' '#####-LIST-######' 'Свёкла.' '@@@@@-STOP-@@@@@@' \
    '@@@@@-START-@@@@@' 'Щи' '' '' '#####-LIST-######' 'Капуста.' '@@@@@-STOP-@@@@@@'
put "$pristine/db/base.ndx" '##v1.dat' 'Борщ'
put "$pristine/db/element.inf" '1'
put "$pristine/меню.txt" 'старое меню'
put "$pristine/page01" 'старая страница'
put "$pristine/proxy.inf" 'old.proxy' '8080' '0'
# A local update: a volume fetched and listed, catalog lines appended, a
# service file replaced, in two blocks; the first block's journal is written.
updates=$work/updates
put "$pristine/db/kod.inf" 'старые коды'
put "$updates/index.db" '#blk1' '$v2.dat' '@v2.lst' '^kod.inf' '#end' '#blk2' '@more.lst' '#end'
put "$updates/v2.dat" '@@@@@-START-@@@@@' 'Уха' '' '' '#####-LIST-######' 'Рыба.' '@@@@@-STOP-@@@@@@'
put "$updates/v2.lst" 'Рыбное' ' Уха'
put "$updates/kod.inf" 'новые коды'
put "$updates/more.lst" 'Пироги' ' Кулебяка'
# What an update changes: each file old or new after a refused run, all new after the next.
update_files="db/v2.dat db/base.inf db/base.lst db/kod.inf db/upgrade.inf"

# SNEDAR_FAULT_WRITERS picks some of them.
writers=${SNEDAR_FAULT_WRITERS:-"personal_add personal_change personal_delete rating_rate rating_delete
comment_set marks settings ingredient_add ingredient_delete reindex export proxy emf update"}

target() {
    case $1 in
    personal_*) echo userbase.db ;;
    rating_*) echo useroz.inf ;;
    comment_set) echo comment/Борщ ;;
    marks) echo db/user.inf ;;
    settings) echo snedar.ini ;;
    ingredient_*) echo db/ingr.lst ;;
    reindex) echo db/base.ndx ;;
    export) echo меню.txt ;;
    emf) echo page01 ;;
    proxy) echo proxy.inf ;;
    update) echo db/upgrade.inf ;;
    esac
}

# run WRITER APP, with $pre (the shim's environment) in front of the program.
run() {
    case $1 in
    personal_add) printf 'текст\n' | $pre "$cli" --app "$2" personal add 'Новый' ;;
    personal_change) printf 'другой\n' | $pre "$cli" --app "$2" personal change 'Мой борщ' 'Мой борщ 2' ;;
    personal_delete) $pre "$cli" --app "$2" personal delete 'Щи' </dev/null ;;
    rating_rate) printf 'хорошо\n' | $pre "$cli" --app "$2" ratings rate 'Щи' 4 ;;
    rating_delete) $pre "$cli" --app "$2" ratings delete 'Борщ' </dev/null ;;
    comment_set) printf 'новый\n' | $pre "$cli" --app "$2" comment set 'Борщ' ;;
    marks) $pre "$driver" "$2" marks 4 ;;
    settings) $pre "$driver" "$2" settings ;;
    ingredient_add) $pre "$driver" "$2" ingredient-add 'Тмин' ;;
    ingredient_delete) $pre "$driver" "$2" ingredient-delete 'капуста' ;;
    reindex) $pre "$cli" --app "$2" reindex ;;
    export) $pre "$cli" --app "$2" export 'меню' 'Борщ' 'Щи' ;;
    emf) $pre "$cli" --app "$2" emf "$2/page" 'Борщ' ;;
    proxy) $pre "$driver" "$2" proxy 'прокси.local' 3128 ;;
    update) $pre "$cli" --app "$2" update --local "$updates" --no-pause </dev/null ;;
    esac
}

listing() { (cd "$1" && find . -type f | sort); }

# The files a writer changes.
written() {
    case $1 in
    update) echo "$update_files" ;;
    reindex) echo db/base.ndx db/element.inf ;;
    *) target "$1" ;;
    esac
}

same_as_clean() {
    for g in $(written "$1"); do
        [ -e "$clean/$g" ] || [ -e "$2/$g" ] || continue
        cmp -s "$clean/$g" "$2/$g" || return 1
    done
}

# like_clean WRITER APP MESSAGE FILE_MESSAGE: the writer's file, and each of an
# update's files (FILE_MESSAGE names it at %s), as the undisturbed run wrote them.
like_clean() {
    cmp -s "$clean/$(target "$1")" "$2/$(target "$1")" || fail "$3"
    if [ "$1" = update ]; then
        for g in $update_files; do
            cmp -s "$clean/$g" "$2/$g" || fail "$(printf "$4" "$g")"
        done
    fi
}

# check_killed WRITER APP WHAT: after a kill, each file the writer changes is
# old or new; an update's lists and its record of blocks may hold its first
# block's lines, never a part of a line or the old lines changed.
check_killed() {
    for g in $(written "$1"); do
        if [ "$1" = update ] && [ "$g" != db/v2.dat ] && [ "$g" != db/kod.inf ]; then
            old=/dev/null
            [ -e "$pristine/$g" ] && old=$pristine/$g
            [ -e "$2/$g" ] || { [ "$old" = /dev/null ] && continue; }
            n0=$(wc -c <"$old")
            head -c "$n0" "$2/$g" | cmp -s - "$old" || fail "$3: $g lost its old lines"
            tail -c "+$((n0 + 1))" "$2/$g" >"$work/grown"
            tail -c "+$((n0 + 1))" "$clean/$g" | head -c "$(wc -c <"$work/grown")" | cmp -s - "$work/grown" ||
                fail "$3: $g holds lines an undisturbed run does not write"
        elif [ -e "$pristine/$g" ] || [ -e "$2/$g" ]; then
            cmp -s "$pristine/$g" "$2/$g" || cmp -s "$clean/$g" "$2/$g" || fail "$3: $g neither old nor new"
        fi
    done
}

(listing "$pristine"; for w in $writers; do echo "./$(target "$w")"; done; echo ./db/element.inf; echo ./db/base.ndp
    for g in $update_files db/upgrade.run lastup.upg; do echo "./$g"; done) | sort -u >"$work/known"
injected=0
killed=0
refused=0
benign=0
steps_total=0
for w in $writers; do
    f=$(target "$w")
    clean=$work/clean
    rm -rf "$clean"
    cp -a "$pristine" "$clean"
    pre="env LD_PRELOAD=$shim SNEDAR_FAULT_COUNT=$work/count"
    if ! run "$w" "$clean" >/dev/null 2>"$work/err"; then
        fail "$w does not work without faults: $(cat "$work/err")"
        continue
    fi
    cmp -s "$pristine/$f" "$clean/$f" && fail "$w changed nothing"
    counts=$(cat "$work/count")
    for at in $(fault_steps "$counts"); do
        fault_step "$at"
        steps_total=$((steps_total + 1))
        for kind in ENOSPC EIO EROFS KILL; do
            app=$work/app
            rm -rf "$app"
            cp -a "$pristine" "$app"
            pre="env LD_PRELOAD=$shim SNEDAR_FAULT_OP=$op SNEDAR_FAULT_NTH=$k SNEDAR_FAULT_ERRNO=$kind"
            run "$w" "$app" >/dev/null 2>"$work/err"
            rc=$?
            injected=$((injected + 1))
            what="$w, $op #$k of $n, $kind"
            if [ "$kind" = KILL ]; then
                killed=$((killed + 1))
                [ "$rc" -eq 137 ] || fail "$what: not killed (exit $rc)"
                check_killed "$w" "$app" "$what"
                # Killed after its last change, the command is done; else it runs again.
                if ! same_as_clean "$w" "$app"; then
                    pre=
                    run "$w" "$app" >/dev/null 2>"$work/err" || fail "$what: the next run fails: $(cat "$work/err")"
                    same_as_clean "$w" "$app" || fail "$what: the next run wrote something else"
                fi
            elif [ "$rc" -ne 0 ]; then
                refused=$((refused + 1))
                if [ "$w" = reindex ]; then
                    # Two files, each replaced whole: the index may already be the
                    # new one when element.inf fails, and then the two disagree,
                    # so the next start does not trust the index and rebuilds it.
                    for g in db/base.ndx db/element.inf; do
                        cmp -s "$pristine/$g" "$app/$g" || cmp -s "$clean/$g" "$app/$g" ||
                            fail "$what: $g neither old nor new"
                    done
                elif [ "$w" = update ]; then
                    # Blocks before the failed one stay applied; the failed one is
                    # unrecorded and runs again (checked below). The lists only grow.
                    for g in db/base.inf db/base.lst; do
                        n0=$(wc -c <"$pristine/$g")
                        head -c "$n0" "$app/$g" | cmp -s - "$pristine/$g" || fail "$what: $g lost its old lines"
                    done
                else
                    cmp -s "$pristine/$f" "$app/$f" || fail "$what: old file changed"
                fi
                [ -s "$work/err" ] || fail "$what: no message"
                # A lock file beside a shared file stays, by design; nothing else may.
                extra=$(listing "$app" | grep -v '\.lock$' | comm -23 - "$work/known")
                [ -z "$extra" ] || fail "$what: left $extra"
                pre=
                run "$w" "$app" >/dev/null 2>&1 || fail "$what: the next run fails too"
                like_clean "$w" "$app" "$what: the next run wrote something else" "$what: after the next run %s differs"
            else
                benign=$((benign + 1))
                like_clean "$w" "$app" "$what: reported success without the new file" \
                    "$what: reported success without the new %s"
            fi
        done
    done
done
echo "writers: $(echo $writers | wc -w), steps: $steps_total, faults injected: $injected" \
    "(killed: $killed; refused with the old file kept: $refused, after the new file was in place: $benign)"
[ "$failures" -eq 0 ]
