#!/bin/sh
# snedar-cli servers / probe / message / update against the tests' update server on 127.0.0.1:
# a copy of data/ updated from the server and from a folder, then restarted and searched.
set -eu
cli=$1
src=$2
tmp=$(mktemp -d)
srv=""
trap '[ -n "$srv" ] && kill $srv; rm -rf "$tmp"' EXIT
w() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251; }
fail() { echo "FAIL: $*"; exit 1; }

web=$tmp/web/snedup
mkdir -p "$web" "$tmp/arj"
w "Сервер обновлений" "работает" > "$web/message.inf"
w "sorry" > "$web/sorry.inf"
w "@@@@@-START-@@@@@" "Пирог с брусникой" "" "" "#####-LIST-######" "Брусника 200 г" "Мука 300 г" \
  "@@@@@-STOP-@@@@@@" > "$tmp/arj/pies.dba"
(cd "$tmp/arj" && arj a -y "$web/pies.arj" pies.dba >/dev/null)
w "Выпечка" "	Пирог с брусникой" > "$web/cat.lst"
w "#2026-12" '$pies.arj' "@cat.lst" "#end" > "$web/index.db"
/usr/bin/python3 "$src/tests/servers/update_server.py" "$tmp/web" "$tmp/port" "$tmp/log" &
srv=$!
i=0; while [ ! -s "$tmp/port" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done
base="http://127.0.0.1:$(cat "$tmp/port")"

fresh() { rm -rf "$1"; cp -r "$src/data" "$1"; }
check_updated() {
  app=$1
  [ "$(tail -n 1 "$app/db/base.inf" | tr -d '\r')" = "pies.dba" ] || fail "volume registered in $app"
  [ "$(tr -d '\r' < "$app/db/upgrade.inf")" = "#2026-12" ] || fail "block recorded"
  [ "$(tr -d '\r' < "$app/lastup.upg")" = "$(date +%d.%m.%Y)" ] || fail "lastup.upg holds today"
  rm -f "$app/db/base.ndx"
  "$cli" --app "$app" startup >/dev/null || fail "restart"
  "$cli" --app "$app" find "брусник" | grep -q "Пирог с брусникой" || fail "full-text search finds the new recipe"
  "$cli" --app "$app" catalog | grep -q "	Пирог с брусникой$" || fail "catalog holds the new entry"
  "$cli" --app "$app" show "Пирог с брусникой" | grep -q "Мука 300 г" || fail "recipe shown"
}

# servers, probe, message
fresh "$tmp/app"
printf '%s\r\n' "$base/delay/300" "" "$base" "$base/stall" > "$tmp/app/db/savable.inf"
[ "$("$cli" --app "$tmp/app" servers)" = "$base/delay/300

$base
$base/stall" ] || fail "servers prints every line"
out=$("$cli" --app "$tmp/app" probe)
[ "$(echo "$out" | wc -l)" -eq 4 ] || fail "three probes and the choice: $out"
echo "$out" | sed -n 1p | grep -q "^$base/delay/300	[0-9][0-9]*$" || fail "slow probe timed: $out"
[ "$(echo "$out" | sed -n 3p)" = "$base/stall	" ] || fail "cut-off probe has no time: $out"
[ "$(echo "$out" | sed -n 4p)" = "$base" ] || fail "fastest chosen: $out"
[ "$("$cli" --app "$tmp/app" message --server "$base")" = "Сервер обновлений
работает" ] || fail "message lines"
"$cli" --app "$tmp/app" message --server "$base/cookie/id%3D1" 2>"$tmp/err" >/dev/null || fail "a cookie only informs"
grep -q "^Cookie:  id=1$" "$tmp/err" || fail "cookie message on stderr"
"$cli" --app "$tmp/app" message --server "$base/stall" --stall-timeout 1 2>"$tmp/err" && fail "a stalled server"
grep -q "^Сервер перестал присылать данные: " "$tmp/err" || fail "stall reported"
printf '%s\r\n' "$base/snedup-missing" > "$tmp/app/db/savable.inf"
"$cli" --app "$tmp/app" message | grep -q "Not Found" || fail "an error reply still shows its body"

# From the server, then again: nothing new.
fresh "$tmp/app"
"$cli" --app "$tmp/app" update --server "$base" > "$tmp/out" || fail "update from the server"
grep -q "^Этап 4 Завершение: выполняется$" "$tmp/out" || fail "stage 4 reached"
grep -q "^Блок: #2026-12$" "$tmp/out" || fail "block name printed"
grep -q "^1: Распаковка данных$" "$tmp/out" || fail "unpack status"
lst=$(wc -l < "$tmp/app/db/base.lst")
"$cli" --app "$tmp/app" update --server "$base" >/dev/null || fail "second update"
[ "$(wc -l < "$tmp/app/db/base.lst")" -eq "$lst" ] || fail "an applied block is not applied again"
check_updated "$tmp/app"

# Through tinyproxy, as proxy.inf says.
fresh "$tmp/app"
pport=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
printf 'Port %s\nListen 127.0.0.1\nAllow 127.0.0.1\nLogFile "%s/tp.log"\n' "$pport" "$tmp" > "$tmp/tp.conf"
/usr/bin/tinyproxy -d -c "$tmp/tp.conf" & tp=$!
i=0; while ! grep -q "listening\|Listening" "$tmp/tp.log" 2>/dev/null && [ $i -lt 300 ]; do sleep 0.01; i=$((i+1)); done
sleep 0.1
printf '127.0.0.1\r\n%s\r\n1\r\n' "$pport" > "$tmp/app/proxy.inf"
: > "$tmp/log"
"$cli" --app "$tmp/app" update --server "$base" >/dev/null || { kill $tp; fail "update through the proxy"; }
kill $tp
[ "$(grep -c "tinyproxy" "$tmp/log")" -eq 3 ] || fail "all three requests went through the proxy"
printf '127.0.0.1\r\nport\r\n1\r\n' > "$tmp/app/proxy.inf"
: > "$tmp/log"
"$cli" --app "$tmp/app" update --server "$base" >/dev/null 2>"$tmp/err" && fail "a port that is no number"
grep -q "'port' не является целым числом" "$tmp/err" || fail "conversion error shown"
[ ! -s "$tmp/log" ] || fail "nothing requested"

# One update at a time in a folder.
fresh "$tmp/app"
(exec 9>"$tmp/app/db/update.lock"; flock 9; exec sleep 60) >/dev/null 2>&1 & holder=$!
i=0; while flock -n "$tmp/app/db/update.lock" true && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done
"$cli" --app "$tmp/app" update --server "$base" >/dev/null 2>"$tmp/err" && fail "a second update at once"
grep -q "Обновление уже выполняется другой копией программы" "$tmp/err" || fail "told why"
kill $holder; wait $holder 2>/dev/null || true

# From a folder (names in other letter cases), no pauses.
fresh "$tmp/app"
mkdir "$tmp/cd"
cp "$web/index.db" "$tmp/cd/INDEX.DB"; cp "$web/pies.arj" "$tmp/cd/PIES.ARJ"; cp "$web/cat.lst" "$tmp/cd/cat.lst"
"$cli" --app "$tmp/app" update --local "$tmp/cd/" --no-pause >/dev/null || fail "update from a folder"
check_updated "$tmp/app"

# The automatic search without the window.
mkdir -p "$tmp/disk/a/b" "$tmp/disk/c/UPD"
: > "$tmp/disk/c/UPD/Index.DB"
[ "$("$cli" --app "$tmp/app" locate-update --from "$tmp/disk")" = "$tmp/disk/c/UPD/" ] || fail "locate-update"
rm "$tmp/disk/c/UPD/Index.DB"
"$cli" --app "$tmp/app" locate-update --from "$tmp/disk" && fail "nothing found is exit 1"

# A body that stops, and a disk that fills: the step fails, nothing half-written stays.
fresh "$tmp/app"
head -c 2600000 /dev/urandom | od -An -tx1 | head -c 2600000 > "$web/big.txt"
cp "$web/big.txt" "$web/cut_big.txt"
w "#cut" '$cut_big.txt' "#end" > "$web/index.db"
"$cli" --app "$tmp/app" update --server "$base" >/dev/null 2>&1 && fail "a cut body fails"
w "#big" '$big.txt' "#end" > "$web/index.db"
( trap '' XFSZ; ulimit -f 2000; "$cli" --app "$tmp/app" update --server "$base" >/dev/null 2>"$tmp/err" ) && fail "a full disk fails"
grep -q "Не могу записать файл: big.txt" "$tmp/err" || fail "write failure reported"
[ "$(ls "$tmp/app/db" | grep -c -e big -e tmp -e unpack)" -eq 0 ] || fail "nothing half-written: $(ls "$tmp/app/db")"
cmp -s "$src/data/db/base.inf" "$tmp/app/db/base.inf" || fail "base.inf unchanged"
[ ! -e "$tmp/app/db/upgrade.inf" ] || fail "no block recorded"
# A server name nobody can resolve, in a network namespace of its own: the name
# lookup fails at once and nothing leaves the machine.
if unshare -n true 2>/dev/null; then
  fresh "$tmp/app"
  unshare -n "$cli" --app "$tmp/app" update --server "http://nowhere.invalid" >/dev/null 2>"$tmp/err" &&
    fail "an unknown server fails"
  grep -q "Программа не находит сервер, попытайтесь еще раз" "$tmp/err" || fail "an unknown server is told: $(cat "$tmp/err")"
  cmp -s "$src/data/db/base.inf" "$tmp/app/db/base.inf" || fail "base.inf unchanged by an unknown server"
else
  echo "no network namespace here: the unknown-server case is not run"
fi
echo ok
