#!/bin/sh
# snedar-cli import and export-json: files of every kind, the duplicate rule,
# the exit codes, and addresses on a loopback web server (a redirect, a 404,
# a slow body and an endless one).
set -eu
cli=$1
src=$2
tmp=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill $server 2>/dev/null; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

app="$tmp/app"
mkdir -p "$app/db"
printf '@@@@@-START-@@@@@\r\nБорщ\r\n\r\n\r\n#####-LIST-######\r\nсвёкла\r\n@@@@@-STOP-@@@@@@\r\n' |
  iconv -f UTF-8 -t WINDOWS-1251 > "$app/db/vol.dat"
printf 'vol.dat\r\n' > "$app/db/base.inf"

cat > "$tmp/page.html" <<'HTML'
<html><head><meta charset="utf-8"></head><body>
<script type="application/ld+json">[{"@type":"Recipe","name":"Борщ","recipeIngredient":["свёкла"]},
{"@type":"Recipe","name":"Crème brûlée","recipeIngredient":["½ cup cream"],"recipeInstructions":"Запечь.",
"recipeYield":"4","totalTime":"PT45M","url":"https://example.test/creme"}]</script></body></html>
HTML
printf 'MMMMM----- Recipe via Meal-Master (tm) v8.02\n      Title: Cake\n      2 c  Flour\n\n  Bake.\nMMMMM\n' > "$tmp/a.mmf"
printf 'Компот\nВарить яблоки.\n' > "$tmp/note.txt"
printf '{"@type": "Recipe", "name": ' > "$tmp/broken.json"

# A dry run shows the text and writes nothing.
"$cli" --app "$app" import --dry-run "$tmp/page.html" > "$tmp/out" 2> "$tmp/err" && fail "a duplicate is a skip: exit 1"
[ ! -e "$app/userbase.db" ] || fail "a dry run writes nothing"
grep -qx "Creme brulee" "$tmp/out" || fail "dry run names the recipe"
grep -qx "1. Запечь." "$tmp/out" || fail "dry run shows the text"
grep -q "«Creme brulee»: заменено è → e, û → u, é → e, ½ → 1/2" "$tmp/err" || fail "replacements told"
grep -q "«Борщ» уже есть" "$tmp/err" || fail "duplicate told"

# Every source imported: exit 0, titles on stdout, the text as stored.
"$cli" --app "$app" import "$tmp/a.mmf" "$tmp/note.txt" > "$tmp/out" 2> "$tmp/err" || fail "all imported: exit 0"
[ "$(cat "$tmp/out")" = "$(printf 'Cake\nКомпот')" ] || fail "titles printed: $(cat "$tmp/out")"
iconv -f WINDOWS-1251 -t UTF-8 < "$app/userbase.db" | tr -d '\r' > "$tmp/ub"
[ "$(cat "$tmp/ub")" = "$(printf '####\nCake\nИнгредиенты:\n2 cup Flour\n\nПриготовление:\n1. Bake.\n####\nКомпот\nВарить яблоки.')" ] ||
  fail "stored text: $(cat "$tmp/ub")"

# Bad sources are skipped and named, the rest goes on; the summary counts them.
"$cli" --app "$app" import "$tmp/broken.json" "$tmp/page.html" "$tmp/nothing.html" > "$tmp/out" 2> "$tmp/err" &&
  fail "skips give exit 1"
grep -q "broken.json: JSON не читается" "$tmp/err" || fail "broken JSON named"
grep -q "nothing.html: файл не открывается" "$tmp/err" || fail "missing file named"
grep -q "^Импортировано: 1. Пропущено: 3 (уже есть: 1, источников без рецептов или недоступных: 2).$" "$tmp/err" ||
  fail "summary: $(cat "$tmp/err")"
# Once more with --rename: «Title (2)».
"$cli" --app "$app" import --rename "$tmp/page.html" > "$tmp/out" 2> "$tmp/err" || fail "rename imports all"
[ "$(cat "$tmp/out")" = "$(printf 'Борщ (2)\nCreme brulee (2)')" ] || fail "renamed: $(cat "$tmp/out")"

# Nothing imported: the file stays as it was, byte for byte.
cp "$app/userbase.db" "$tmp/before"
"$cli" --app "$app" import "$tmp/a.mmf" 2>/dev/null >/dev/null && fail "duplicate only: exit 1"
cmp -s "$app/userbase.db" "$tmp/before" || fail "nothing imported, nothing written"

# Bad usage.
rc=0; "$cli" --app "$app" import 2>/dev/null || rc=$?; [ $rc -eq 2 ] || fail "no source: exit 2"
rc=0; "$cli" --app "$app" import --fast x 2>/dev/null || rc=$?; [ $rc -eq 2 ] || fail "unknown option: exit 2"
rc=0; "$cli" --app "$app" export-json "$tmp/x.json" 2>/dev/null || rc=$?; [ $rc -eq 2 ] || fail "export without titles"

# export-json writes what import reads back to the same text.
"$cli" --app "$app" export-json "$tmp/out.json" "Creme brulee" "Борщ" "Cake" || fail "export"
grep -q '"totalTime": "PT45M"' "$tmp/out.json" || fail "times as durations"
other="$tmp/other"
mkdir -p "$other/db"
: > "$other/db/base.inf"
"$cli" --app "$other" import "$tmp/out.json" > /dev/null 2>&1 || fail "exported file imports"
for t in "Creme brulee" "Cake"; do
  "$cli" --app "$app" personal show "$t" > "$tmp/a" || fail "shown: $t"
  "$cli" --app "$other" personal show "$t" > "$tmp/b" || fail "imported back: $t"
  cmp -s "$tmp/a" "$tmp/b" || fail "the same text after the round trip: $t"
done
iconv -f WINDOWS-1251 -t UTF-8 < "$other/userbase.db" | tr -d '\r' > "$tmp/back"
grep -q "^Источник: https://example.test/creme$" "$tmp/back" || fail "source kept"
grep -qx "свёкла" "$tmp/back" || fail "the collection's text came over"
rc=0; "$cli" --app "$app" export-json "$tmp/y.json" "Нет такого" 2>"$tmp/err" || rc=$?
[ $rc -eq 1 ] && grep -q "«Нет такого»: рецепт не найден" "$tmp/err" || fail "missing title told"
[ ! -e "$tmp/y.json" ] || fail "nothing found, nothing written"

# Addresses, through a real server on loopback.
/usr/bin/python3 "$src/tests/servers/recipe_server.py" "$tmp/port" "$tmp/log" &
server=$!
i=0; while [ ! -s "$tmp/port" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done
base="http://127.0.0.1:$(cat "$tmp/port")"
web="$tmp/web"
mkdir -p "$web/db"
: > "$web/db/base.inf"
"$cli" --app "$web" import "$base/moved" > "$tmp/out" 2> "$tmp/err" || fail "a redirect is followed: $(cat "$tmp/err")"
grep -qx "Щи с сайта" "$tmp/out" || fail "page imported"
iconv -f WINDOWS-1251 -t UTF-8 < "$web/userbase.db" | grep -q "^Источник: $base/moved" || fail "address as the source"
rm "$web/userbase.db"
"$cli" --app "$web" import "$base/gone" "$base/slow" "$base/endless" > "$tmp/out" 2> "$tmp/err" && fail "skips: exit 1"
grep -qx "Щи с сайта" "$tmp/out" || fail "the slow page came in whole"
grep -q "$base/gone: сервер ответил ошибкой 404" "$tmp/err" || fail "404 named: $(cat "$tmp/err")"
grep -q "$base/endless: ответ больше 20 МБ" "$tmp/err" || fail "endless body refused: $(cat "$tmp/err")"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$cli" --app "$web" import "http://127.0.0.1:$port/x" > /dev/null 2> "$tmp/err" && fail "unreachable: exit 1"
grep -q "127.0.0.1:$port/x: нет соединения с сервером" "$tmp/err" || fail "unreachable named: $(cat "$tmp/err")"

# Through tinyproxy, as proxy.inf says (the same settings as the update's).
rm -f "$web/userbase.db"
pport=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
printf 'Port %s\nListen 127.0.0.1\nAllow 127.0.0.1\nLogFile "%s/tp.log"\n' "$pport" "$tmp" > "$tmp/tp.conf"
/usr/bin/tinyproxy -d -c "$tmp/tp.conf" & tp=$!
i=0; while ! grep -q "listening\|Listening" "$tmp/tp.log" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.01; i=$((i+1)); done
printf '127.0.0.1\r\n%s\r\n1\r\n' "$pport" > "$web/proxy.inf"
: > "$tmp/log"
"$cli" --app "$web" import "$base/recipe" >/dev/null 2>"$tmp/err" || { kill $tp; fail "import through the proxy: $(cat "$tmp/err")"; }
kill $tp
grep -q "^/recipe .*tinyproxy" "$tmp/log" || fail "the request went through the proxy: $(cat "$tmp/log")"
printf '127.0.0.1\r\nport\r\n1\r\n' > "$web/proxy.inf"
: > "$tmp/log"
"$cli" --app "$web" import "$base/recipe" >/dev/null 2>"$tmp/err" && fail "a port that is no number"
grep -q "'port' не является целым числом" "$tmp/err" || fail "conversion error shown"
[ ! -s "$tmp/log" ] || fail "nothing requested"
echo OK
