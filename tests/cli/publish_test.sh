#!/bin/sh
# snedar-cli publish: an update folder made from two collections, served by
# nginx on 127.0.0.1 and read from disk; the updated copies of the older
# collection end byte for byte as the newer one.
set -eu
cli=$1
src=$2
tmp=$(mktemp -d)
web=""
trap '[ -n "$web" ] && kill $web; rm -rf "$tmp"' EXIT
w() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251; }
fail() { echo "FAIL: $*"; exit 1; }

# Every file of db/ but the user's own and the update's records must be the same.
same_collection() {
  got=$1
  want=$2
  for f in "$want/db/"* "$got/db/"*; do
    n=$(basename "$f")
    case "$n" in
      *.lock | upgrade.inf | upgrade.run | base.ndx | base.ndp | element.inf | user.inf | savable.inf | server_r.inf) continue ;;
    esac
    cmp -s "$got/db/$n" "$want/db/$n" || fail "db/$n differs between $got and $want"
  done
}

old=$tmp/old
new=$tmp/new
cp -r "$src/data" "$old"
cp -r "$src/data" "$new"
# The keeper's next collection: a volume of pies, a changed volume, a changed
# table, a file gone, the catalog grown.
w "@@@@@-START-@@@@@" "Пирог с брусникой" "" "" "#####-LIST-######" "Брусника 200 г" "Мука 300 г" \
  "@@@@@-STOP-@@@@@@" > "$new/db/пироги.dba"
w "пироги.dba" >> "$new/db/base.inf"
w "@@@@@-START-@@@@@" "Кисель овсяный" "" "" "#####-LIST-######" "Овсянка 100 г" "@@@@@-STOP-@@@@@@" >> "$new/db/vol3.dat"
w "Выпечка" "	Пирог с брусникой" "Напитки" "	Кисель овсяный" >> "$new/db/base.lst"
w "999" "ПРОВЕРКА" >> "$new/db/kod.inf"
rm "$new/db/svas.db"
w "http://сервер.хранителя" > "$new/db/savable.inf"

out=$tmp/web/snedup
"$cli" publish --arj "$old" "$new" "$out" > "$tmp/log" || fail "publish: $(cat "$tmp/log")"
grep -q "^#Обновление 1 от [0-3][0-9]\.[01][0-9]\.20[0-9][0-9]$" "$tmp/log" || fail "block named: $(cat "$tmp/log")"
grep -q "томов добавлено: 1, файлов заменено: 2, удалено: 1, строк каталога: 4" "$tmp/log" || fail "summary: $(cat "$tmp/log")"
[ -f "$out/пироги.arj" ] && [ ! -e "$out/пироги.dba" ] || fail "the new volume travels packed"
for f in index.db message.inf sorry.inf vol3.dat kod.inf catalog-1.lst; do
  [ -f "$out/$f" ] || fail "$f in the update folder"
done
[ ! -e "$out/savable.inf" ] || fail "the user's server list is not sent"
"$cli" publish "$old" "$new" "$tmp/other" >/dev/null || fail "publish without --arj"
[ -f "$tmp/other/пироги.dba" ] || fail "the volume as it is without --arj"

# Names the update would refuse, and a catalog that does not only grow.
bad=$tmp/bad
cp -r "$new" "$bad"
w "x" > "$bad/db/a\$b.inf"
"$cli" publish "$old" "$bad" "$tmp/refused" 2>"$tmp/err" >/dev/null && fail "a name with a command mark"
grep -q "db/a\$b.inf" "$tmp/err" || fail "the refused name told: $(cat "$tmp/err")"
[ ! -e "$tmp/refused/index.db" ] || fail "nothing written when refused"

# From a folder, as from a USB stick.
cp -r "$old" "$tmp/local"
w "личное" > "$tmp/local/db/user.inf"
"$cli" --app "$tmp/local" update --local "$out" --no-pause >/dev/null || fail "local update"
same_collection "$tmp/local" "$new"
w "личное" | cmp -s - "$tmp/local/db/user.inf" || fail "the user's file stays"
[ ! -e "$tmp/local/db/пироги.arj" ] || fail "the archive is removed once unpacked"

# Served by nginx.
sh "$src/tests/servers/nginx_serve.sh" "$tmp/web" "$tmp/nginx" &
web=$!
i=0
while [ ! -s "$tmp/nginx/port" ] && [ ! -e "$tmp/nginx/skip" ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i + 1)); done
if [ -e "$tmp/nginx/skip" ]; then
  echo "SKIP: $(cat "$tmp/nginx/skip")"
  web=""
  exit 77
fi
[ -s "$tmp/nginx/port" ] || fail "nginx did not answer"
base="http://127.0.0.1:$(cat "$tmp/nginx/port")"
cp -r "$old" "$tmp/served"
w "$base" > "$tmp/served/db/savable.inf"
[ "$("$cli" --app "$tmp/served" message)" = "Обновление базы рецептов.
Нажмите «Продолжить», чтобы получить его." ] || fail "the published message"
"$cli" --app "$tmp/served" update --server "$base" >"$tmp/log" 2>&1 || fail "update from nginx: $(cat "$tmp/log")"
same_collection "$tmp/served" "$new"
rm -f "$tmp/served/db/base.ndx"
"$cli" --app "$tmp/served" startup >/dev/null 2>&1 || fail "restart"
"$cli" --app "$tmp/served" show "Пирог с брусникой" | grep -q "Мука 300 г" || fail "the new recipe"
"$cli" --app "$tmp/served" show "Кисель овсяный" | grep -q "Овсянка" || fail "the recipe of the changed volume"

# A second step into the same folder: a user who had the first gets only the
# second; one who missed it gets both.
newer=$tmp/newer
cp -r "$new" "$newer"
w "Новая строка" >> "$newer/db/clovar.lst"
w "Компоты" "	Компот" >> "$newer/db/base.lst"
"$cli" publish "$old" "$newer" "$out" 2>"$tmp/err" >/dev/null && fail "OLD must be the last step's NEW"
"$cli" publish "$new" "$newer" "$out" > "$tmp/log" || fail "second publish: $(cat "$tmp/log")"
grep -q "^#Обновление 2 от " "$tmp/log" || fail "second block"
"$cli" --app "$tmp/served" update --server "$base" > "$tmp/log" || fail "second update"
grep -q "^Блок: #Обновление 2" "$tmp/log" || fail "the second block applied"
grep -q "^Блок: #Обновление 1" "$tmp/log" && fail "the first block not again"
same_collection "$tmp/served" "$newer"
cp -r "$old" "$tmp/missed"
w "$base" > "$tmp/missed/db/savable.inf"
"$cli" --app "$tmp/missed" update --server "$base" >/dev/null || fail "both steps at once"
same_collection "$tmp/missed" "$newer"
[ "$(wc -l < "$tmp/missed/db/upgrade.inf")" -eq 2 ] || fail "both blocks recorded"
echo ok
