#!/bin/sh
# snedar-cli startup: the statuses in splash order, and the early ends.
set -eu
CLI=$1
SRC=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp -r "$SRC/data/." "$T/"
rm -f "$T/db/base.ndx" "$T/db/element.inf" "$T/snedar.ini"
"$CLI" --app "$T" startup > "$T/out" 2> "$T/err" || fail "a full start-up must succeed"
head -n 4 "$T/out" | tr '\n' '|' \
  | grep -qx 'Загрузка оформления...|Обрабатывается статистика с серверов...|Загрузка базы данных...|Отображение базы...|' \
  || fail "first statuses: $(head -n 4 "$T/out")"
sed -n 5p "$T/out" | grep -qx 'Отображение базы...[0-9]* %' || fail "no percentage after the catalog"
tail -n 3 "$T/out" | tr '\n' '|' | grep -qx 'Загрузка базы ингредиентов...|Переиндексация данных !|Программа загружена !|' \
  || fail "last statuses: $(tail -n 3 "$T/out")"
[ -f "$T/db/base.ndx" ] || fail "the index was not rebuilt"
grep -q '^open: .*/html/index.htm$' "$T/err" || fail "first run must open the introduction"
grep -q 'Внимание\|Если Вы провели установку' "$T/err" || fail "first run must warn"

# With an index and a settings file: no rebuild, nothing on stderr.
printf '0\r\n0\r\n' > "$T/snedar.ini"
"$CLI" --app "$T" startup > "$T/out" 2> "$T/err" || fail "second start-up"
grep -q 'Переиндексация' "$T/out" && fail "rebuilt an index that exists"
[ -s "$T/err" ] && fail "unexpected messages: $(cat "$T/err")"

# No ingredient list: ends after its status, exit 1.
mv "$T/db/ingr.lst" "$T/db/ingr.bak"
if "$CLI" --app "$T" startup > "$T/out" 2> "$T/err"; then fail "missing ingr.lst must end early"; fi
[ "$(tail -n 1 "$T/out")" = "Загрузка базы ингредиентов..." ] || fail "last status without ingr.lst"
mv "$T/db/ingr.bak" "$T/db/ingr.lst"

# A missing dictionary stops at its step, naming the file.
mv "$T/db/clovar.lst" "$T/db/clovar.bak"
if "$CLI" --app "$T" startup > "$T/out" 2> "$T/err"; then fail "missing clovar.lst must end early"; fi
grep -q "$T/db/clovar.lst" "$T/err" || fail "the error must name the file: $(cat "$T/err")"
[ "$(cat "$T/out")" = "Загрузка оформления..." ] || fail "statuses after a stop: $(cat "$T/out")"
mv "$T/db/clovar.bak" "$T/db/clovar.lst"

# No volume list: the fatal message.
rm "$T/db/base.inf"
if "$CLI" --app "$T" startup > "$T/out" 2> "$T/err"; then fail "missing base.inf must fail"; fi
grep -qx 'Ошибка чтения индекса базы данных' "$T/err" || fail "fatal message: $(cat "$T/err")"
echo ok
