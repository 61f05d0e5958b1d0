#!/bin/sh
# snedar-cli servers --ratings / encode-password / exchange / stats against a real FTP server on 127.0.0.1.
set -eu
cli=$1
src=$2
app=$(mktemp -d)
srv=$(mktemp -d)
pids=""
trap 'for p in $pids; do kill $p 2>/dev/null || true; done; rm -rf "$app" "$srv"' EXIT
mkdir -p "$app/db" "$app/server"
w() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251; }
fail() { echo "FAIL: $*"; exit 1; }
run() { "$cli" --app "$app" "$@"; }
start() { # NAME ARGS...: a server whose port lands in $srv/NAME.port
  name=$1; shift
  /usr/bin/python3 "$src/tests/exchange/ftp_server.py" --root "$srv/$name" --port-file "$srv/$name.port" "$@" &
  pids="$pids $!"
  i=0; while [ ! -s "$srv/$name.port" ]; do i=$((i+1)); [ $i -lt 500 ] || fail "server $name"; sleep 0.02; done
}

start main --log "$srv/main.log" --user 'anna:пароль' --user 'reader:secret'
start mute --silent --log "$srv/mute.log"
port=$(cat "$srv/main.port")
[ "$(run encode-password 'пароль')" = "143128144142139156" ] || fail "encode-password"
run encode-password 'tab	here' 2>/dev/null && fail "a character outside the table is refused"
w "127.0.0.1:1" "Нигде" "никто не слушает" "x" "" \
  "127.0.0.1:$port" "Россия" "тестовый" "anna" "$(run encode-password 'пароль')" \
  "127.0.0.1:$(cat "$srv/mute.port")" "Тишина" "молчит" "x" > "$app/db/server_r.inf"
[ "$(run servers --ratings)" = "127.0.0.1:1	Нигде	никто не слушает
127.0.0.1:$port	Россия	тестовый
127.0.0.1:$(cat "$srv/mute.port")	Тишина	молчит" ] || fail "servers --ratings: $(run servers --ratings)"

# Receiving: every name of the listing, the statuses printed, no password anywhere.
w 9 3 01.02.2024 > "$srv/main/reiting/$(printf 'Борщ')"
w 4 1 02.02.2024 > "$srv/main/reiting/Уха"
out=$(run exchange receive --row 2 2>&1) || fail "receive: $out"
echo "$out" | grep -qx "Будет загружено 2 описаний" || fail "count: $out"
echo "$out" | grep -qx "Сервер обнаружен" || fail "host resolved: $out"
[ -f "$app/server/127.0.0.1:$port/inbound/Борщ" ] || fail "fetched into inbound"
grep -q 'пароль' "$srv/main.log" && fail "the server log shows the password"
echo "$out" | grep -q 'пароль' && fail "output shows the password"
grep -qx 'USER anna' "$srv/main.log" || fail "login name"

# A listed file that does not arrive: exit 1 and its name on stderr; the step says how many came.
w "<html>" > "$srv/main/reiting/Щи"
rc=0; out=$(run exchange receive --row 2 2>"$srv/err") || rc=$?
[ $rc -eq 1 ] || fail "a file that did not arrive: exit $rc"
grep -qx "Не получен файл: Щи" "$srv/err" || fail "the missing file named: $(cat "$srv/err")"
echo "$out" | grep -qx "Загружено 2 из 3" || fail "the count: $out"
rm "$srv/main/reiting/Щи"

# Sending: the total grows by the user's score and one vote.
printf '####\r\nУха\r\n5\r\n' | iconv -f UTF-8 -t WINDOWS-1251 > "$app/useroz.inf"
out=$(run exchange send --row 2 2>&1) || fail "send: $out"
echo "$out" | grep -qx "Будет отправлено 1 элементов" || fail "send count: $out"
echo "$out" | grep -q "Операции завершены, спасибо !" || fail "closing box: $out"
[ "$(head -2 "$srv/main/reiting/Уха" | tr -d '\r' | tr '\n' ' ')" = "9 2 " ] || fail "total"
out=$(run exchange send --row 2 2>&1) || fail "unchanged send: $out"
echo "$out" | grep -qx "Будет отправлено 0 элементов" || fail "nothing changed: $out"
# A changed rating moves the total and adds no vote.
printf '####\r\nУха\r\n3\r\n' | iconv -f UTF-8 -t WINDOWS-1251 > "$app/useroz.inf"
out=$(run exchange send --row 2 2>&1) || fail "changed send: $out"
[ "$(head -2 "$srv/main/reiting/Уха" | tr -d '\r' | tr '\n' ' ')" = "7 2 " ] || fail "changed total"

# Two exchanges at once (here one waiting on the silent server): the second is
# refused with its box, and the first still ends as it would alone. The first
# connects only once it holds the lock; polling the lock itself could make the
# first find it taken and give up.
useroz=$(cat "$app/useroz.inf")
run exchange receive --row 3 >/dev/null 2>&1 & first=$!
i=0; until grep -q accepted "$srv/mute.log" 2>/dev/null; do i=$((i+1)); [ $i -lt 1000 ] || fail "the first exchange never connected"; sleep 0.01; done
for step in send receive; do
  err=$(run exchange $step --row 2 2>&1 >/dev/null) && fail "a second $step at once: exit 1"
  echo "$err" | grep -q "Обмен рейтингами уже идет в другой копии программы" || fail "second $step told why: $err"
done
rc=0; wait $first || rc=$?; [ $rc -eq 1 ] || fail "the first exchange ends on its own time-out, exit $rc"
[ "$(head -2 "$srv/main/reiting/Уха" | tr -d '\r' | tr '\n' ' ')" = "7 2 " ] || fail "the refused send sent nothing"
[ "$(cat "$app/useroz.inf")" = "$useroz" ] || fail "the refused send changed the ratings"

# Failures: exit 1 with the box on stderr.
err=$(run exchange receive 2>&1 >/dev/null) && fail "nobody listens: exit 1"
echo "$err" | grep -q "Возможно Вы не подключены к Internet." || fail "the eight-line box: $err"
before=$(date +%s)
run exchange send --row 3 >/dev/null 2>&1 && fail "a silent server: exit 1"
[ $(( $(date +%s) - before )) -le 12 ] || fail "the time-out is 5 s"
rm "$app/useroz.inf"
err=$(run exchange send --row 2 2>&1 >/dev/null) && fail "nothing to send: exit 1"
echo "$err" | grep -q "Нет отправляемых данных, или они не доступны !" || fail "nothing to send: $err"
rc=0; run exchange receive --row 9 2>/dev/null || rc=$?; [ $rc -eq 2 ] || fail "row out of range is usage"
rc=0; run exchange 2>/dev/null || rc=$?; [ $rc -eq 2 ] || fail "exchange needs a step"

# Statistics: the start-up's move out of inbound, then the orders.
[ "$(run stats)" = "Борщ	01.02.2024	9	3	127.0.0.1:$port
Уха	02.02.2024	4	1	127.0.0.1:$port" ] || fail "stats: $(run stats)"
[ -z "$(ls "$app/server/127.0.0.1:$port/inbound")" ] || fail "inbound emptied"
[ "$(run stats --order date | cut -f1 | tr '\n' ' ')" = "Уха Борщ " ] || fail "by date"
[ "$(run stats --order average | cut -f1 | tr '\n' ' ')" = "Уха Борщ " ] || fail "by average"
[ "$(run stats --order score | cut -f1 | tr '\n' ' ')" = "Борщ Уха " ] || fail "by score"
rc=0; run stats --order name 2>/dev/null || rc=$?; [ $rc -eq 2 ] || fail "unknown order is usage"
# A server name nobody can resolve: tried in a network namespace of its own, so
# that the name lookup fails at once and nothing leaves the machine.
if unshare -n true 2>/dev/null; then
  nowhere=$(mktemp -d); mkdir -p "$nowhere/db"
  w "nowhere.invalid:21" "Нигде" "нет такого" "x" > "$nowhere/db/server_r.inf"
  rc=0; out=$(unshare -n "$cli" --app "$nowhere" exchange receive --row 1 2>&1) || rc=$?
  rm -rf "$nowhere"
  [ $rc -eq 1 ] || fail "an unknown server: exit $rc"
  echo "$out" | grep -q "Ошибка: немогу найти сервер" || fail "an unknown server is told: $out"
  echo "$out" | grep -q "Возможно Вы не подключены к Internet." || fail "the box after an unknown server: $out"
else
  echo "no network namespace here: the unknown-server case is not run"
fi
echo ok
