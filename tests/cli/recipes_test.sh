#!/bin/sh
# snedar-cli reindex / fetch / quick over a small collection written as real data are.
set -eu
. "$(dirname "$0")/scratch.sh"
mkdir -p "$app/db"
w soups.txt "супы.txt" > "$app/db/base.inf"
w '@@@@@-START-@@@@@' 'Борщ украинский' '' 'borsch.gif' 'заголовок' '#####-LIST-######' 'Свёкла 300 г' '' 'Варить {Как варить бульон}' '@@@@@-STOP-@@@@@@' > "$app/db/soups.txt"
w '@@@@@-START-@@@@@' 'Борщ' 'p1.gif' 'p2.gif' '#####-LIST-######' 'Просто борщ' '@@@@@-STOP-@@@@@@' \
  '@@@@@-START-@@@@@' 'Уха' '' '' '#####-LIST-######' 'Рыба' '@@@@@-STOP-@@@@@@' > "$app/db/супы.txt"


[ "$("$cli" --app "$app" reindex)" = 3 ] || fail "reindex count"
[ "$(tr -d '\r' < "$app/db/element.inf")" = 3 ] || fail "element.inf"
[ "$("$cli" --app "$app" reindex)" = 3 ] || fail "reindex twice must not repeat sections"

out=$("$cli" --app "$app" fetch "Борщ укр  " "Уха" "Нет такого" 2>&1) && fail "exit 0 with a missing title"
expected="volume: soups.txt
picture1: 
picture2: borsch.gif
body:
Свёкла 300 г

Варить {Как варить бульон}
end
volume: супы.txt
picture1: 
picture2: 
body:
Рыба
end
not found"
[ "$out" = "$expected" ] || fail "fetch output: $out"

[ "$("$cli" --app "$app" quick "бОр")" = "Борщ украинский
Борщ" ] || fail "quick"
"$cli" --app "$app" quick "б" >/dev/null && fail "one letter lists nothing"
rc=0; "$cli" --app "$app" bogus >/dev/null 2>&1 || rc=$?
[ $rc -eq 2 ] || fail "bad usage exit code"

# A full disk: the message, exit 1, and the old index and count stay whole.
cp "$app/db/base.ndx" "$app/index.before"
rc=0
err=$( (trap '' XFSZ; ulimit -f 0; "$cli" --app "$app" reindex) 2>&1 >/dev/null) || rc=$?
[ $rc -eq 1 ] || fail "reindex on a full disk: exit $rc"
case $err in "Не могу записать индекс базы данных $app/db/base.ndx"*) ;; *) fail "full disk message: $err" ;; esac
cmp -s "$app/db/base.ndx" "$app/index.before" || fail "full disk changed the index"
[ "$(tr -d '\r' < "$app/db/element.inf")" = 3 ] || fail "full disk changed element.inf"

rm "$app/db/base.inf"
err=$("$cli" --app "$app" reindex 2>&1 >/dev/null) && fail "missing base.inf must fail"
[ "$err" = "Ошибка чтения индекса базы данных" ] || fail "fatal message: $err"
echo "1 passed, 0 failed"
