#!/bin/sh
# snedar-cli personal / ratings / comment over user files written as real data are.
set -eu
. "$(dirname "$0")/scratch.sh"
mkdir -p "$app/db" "$app/comment"

# Personal recipes: the hand-written head survives every rewrite byte for byte.
printf 'Мои записи\n\r\n' | iconv -f UTF-8 -t WINDOWS-1251 > "$app/userbase.db"
head=$(od -An -tx1 "$app/userbase.db")
headsize=$(wc -c < "$app/userbase.db")
run personal list >/dev/null && fail "an empty file lists nothing, exit 1"
printf 'Свёкла 300 г\nВарить 2 часа\n' | run personal add "Борщ"
printf 'Рыба\n' | run personal add "Уха"
printf 'ещё\n' | run personal add "Борщ"
[ "$(run personal list)" = "Борщ
Уха
Борщ" ] || fail "list in file order with duplicates"
[ "$(run personal show "Борщ")" = "Свёкла 300 г
Варить 2 часа" ] || fail "show gives the first record"
printf 'Новый текст\n\n' | run personal change "Борщ" "Уха"
[ "$(run personal list)" = "Уха" ] || fail "change drops old and new titles, one record left"
[ "$(run personal show "Уха")" = "Новый текст" ] || fail "changed text"
[ "$(w 'Новый текст' '' | od -An -tx1)" = "$(tail -c 15 "$app/userbase.db" | od -An -tx1)" ] || fail "CR LF lines"
[ "$(head -c "$headsize" "$app/userbase.db" | od -An -tx1)" = "$head" ] || fail "head kept"
printf '####\n' | run personal add "Щи" 2>/dev/null && fail "#### line must be refused"
printf '😀\n' | run personal add "Щи" 2>/dev/null && fail "emoji must be refused"
[ "$(run personal list)" = "Уха" ] || fail "refused text stores nothing"
run personal delete "Нет такого" && fail "deleting a missing title is exit 1"
run personal delete "Уха"
[ "$(od -An -tx1 "$app/userbase.db")" = "$head" ] || fail "only the head is left"
# One rule for titles: empty or blank is bad usage for every command that stores one.
for t in "" " " "  	 "; do
  for cmd in "personal add" "personal change Борщ" "ratings rate" "comment set"; do
    grade=; [ "$cmd" = "ratings rate" ] && grade=5
    rc=0; run $cmd "$t" $grade </dev/null 2>/dev/null || rc=$?
    [ $rc -eq 2 ] || fail "$cmd with the title '$t' is bad usage (exit $rc)"
  done
done
[ ! -e "$app/useroz.inf" ] || [ -z "$(run ratings list 2>/dev/null)" ] || fail "a blank title stored a rating"

# Ratings.
echo "вкусно" | run ratings rate "Борщ" 4
printf '\n\nпересолено\n' | run ratings rate "Уха" 2
echo "ещё раз" | run ratings rate "Борщ" 5
[ "$(run ratings list)" = "2	Уха
5	Борщ" ] || fail "ratings list: $(run ratings list)"
today=$(date +%d.%m.%Y)
[ "$(text "$app/useroz.inf")" = "$(printf '####\r\nУха\r\n2\r\nОценка от %s\r\nпересолено\r\n####\r\nБорщ\r\n5\r\nОценка от %s\r\nещё раз\r' "$today" "$today")" ] \
  || fail "store content: $(text "$app/useroz.inf")"
rc=0; run ratings rate "Щи" 7 </dev/null 2>/dev/null || rc=$?
[ $rc -eq 2 ] || fail "grade 7 is bad usage"
chmod 444 "$app/useroz.inf"
before=$(od -An -tx1 "$app/useroz.inf")
err=$(echo x | run ratings rate "Щи" 3 2>&1) && fail "read-only store must fail"
[ "$err" = "Ошибка записи в файл оценок $app/useroz.inf" ] || fail "message: $err"
err=$(run ratings delete "Уха" 2>&1) && fail "read-only store must fail"
[ "$err" = "Ошибка ввода-вывода" ] || fail "message: $err"
[ "$(od -An -tx1 "$app/useroz.inf")" = "$before" ] || fail "read-only store changed"
chmod 644 "$app/useroz.inf"
run ratings delete "Уха"
run ratings delete "Борщ"
run ratings list && fail "no ratings left"

# Comments.
printf 'вкусно\n\nочень\n' | run comment set "Борщ  "
[ -f "$app/comment/Борщ" ] || fail "comment file named by the trimmed title"
[ "$(od -An -tx1 "$app/comment/Борщ")" = "$(w 'вкусно' '' 'очень' | od -An -tx1)" ] || fail "comment bytes"
[ "$(run comment show "Борщ")" = "вкусно

очень" ] || fail "comment show"
run comment set "Борщ" </dev/null
[ -e "$app/comment/Борщ" ] && fail "no lines deletes the comment"
run comment show "Борщ" && fail "no comment is exit 1"
err=$(echo x | run comment set "../userbase.db" 2>&1) && fail "a title with a path must fail"
[ "$err" = "Не могу сохранить комментарий, ошибка дисковой операции" ] || fail "message: $err"
[ "$(ls -A "$app/comment")" = "" ] || fail "comment folder holds only comments"

# Two commands at once, many times: personal add beside ratings rate, and two
# comment set, all racing. Every change survives and each file keeps its own.
rm -f "$app/userbase.db" "$app/useroz.inf"
i=0
while [ $i -lt 25 ]; do
  echo "текст $i" | run personal add "Рецепт $i" &
  echo "оценка $i" | run ratings rate "Блюдо $i" 4 &
  echo "первый $i" | run comment set "Первый" &
  echo "второй $i" | run comment set "Второй" &
  echo "ещё $i" | run personal add "Рецепт b$i" &
  wait
  i=$((i + 1))
done
[ "$(run personal list | wc -l)" -eq 50 ] || fail "racing personal add lost a recipe: $(run personal list | wc -l)"
[ "$(run ratings list | wc -l)" -eq 25 ] || fail "racing ratings rate lost a rating"
run personal list | grep -q "Блюдо" && fail "a rating landed among the personal recipes"
run ratings list | grep -q "Рецепт" && fail "a recipe landed among the ratings"
[ "$(run comment show "Первый")" = "первый 24" ] || fail "comment of Первый: $(run comment show "Первый")"
[ "$(run comment show "Второй")" = "второй 24" ] || fail "comment of Второй"
ls -A "$app" "$app/comment" | grep -q '\.tmp $' && fail "a temporary file was left"

# A folder on a read-only file system, which stops root as well (the tests run
# as root, whom permissions do not stop): every change is told and exits 1,
# and nothing changes.
ro_mount='mount --bind "$APP" "$APP" && mount -o remount,ro,bind "$APP"'
if APP=$app unshare -m sh -c "$ro_mount" 2>/dev/null; then
  sums() { (cd "$app" && find . -type f -exec md5sum {} + | sort); }
  before=$(sums)
  out=$(mktemp)
  APP=$app CLI=$cli OUT=$out RO_MOUNT=$ro_mount unshare -m sh -c '
    eval "$RO_MOUNT" || exit 3
    r() { "$CLI" --app "$APP" "$@" 2>>"$OUT"; echo "$*: $?" >>"$OUT"; }
    echo x | r personal add "Новый"
    r personal delete "Уха"
    echo x | r ratings rate "Каша" 5
    r ratings delete "Блюдо 1"
    echo x | r comment set "Первый"' || fail "no read-only mount: $?"
  for line in "personal add Новый: 1" "personal delete Уха: 1" "ratings rate Каша 5: 1" "ratings delete Блюдо 1: 1" \
              "comment set Первый: 1" \
              "Ошибка записи в файл базы данных $app/userbase.db" "Ошибка ввода-вывода" \
              "Ошибка записи в файл оценок $app/useroz.inf" "Не могу сохранить комментарий, ошибка дисковой операции"; do
    grep -qxF "$line" "$out" || fail "read-only folder: no line \"$line\" in: $(cat "$out")"
  done
  rm -f "$out"
  [ "$(sums)" = "$before" ] || fail "a read-only folder changed"
else
  echo "no read-only mount here: the read-only folder is not tried"
fi
echo "1 passed, 0 failed"
