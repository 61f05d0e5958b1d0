#!/bin/sh
# snedar-cli searches and cook's secrets over a small collection written as real data are.
set -eu
. "$(dirname "$0")/scratch.sh"
mkdir -p "$app/db"
w v1.txt перец.txt > "$app/db/base.inf"
w '@@@@@-START-@@@@@' 'Борщ украинский' '' 'borsch.GIF' 'капуста в заголовке' '#####-LIST-######' 'Свёкла' 'Капуста' '@@@@@-STOP-@@@@@@' \
  '@@@@@-START-@@@@@' 'Щи, по-русски' '' '' '#####-LIST-######' 'Капуста' 'Бобы' '@@@@@-STOP-@@@@@@' > "$app/db/v1.txt"
w '@@@@@-START-@@@@@' 'Перец с капустой' '' '' '#####-LIST-######' 'Капуста' '@@@@@-STOP-@@@@@@' > "$app/db/перец.txt"
w 'Супы' '	Борщ украинский' '	Щи, по-русски' 'Закуски' '	Перец с капустой' > "$app/db/base.lst"
w 'Фасоль:бобы' 'Соль:солён' 'Капуста:капуст' 'Свёкла' > "$app/db/ingr.lst"
w '####' 'Как варить рис' 'Промыть.' '####' 'Соль' 'В конце.' '####' 'Как варить рис' 'Не мешать.' > "$app/db/secret.db"

fail() { echo "FAIL: $*"; exit 1; }
nl='
'
[ "$("$cli" --app "$app" find КАПУСТ)" = "Борщ украинский${nl}Щи, по-русски${nl}Перец с капустой" ] || fail "find"
"$cli" --app "$app" find gif >/dev/null && fail "picture lines are not searched"
[ "$("$cli" --app "$app" find --catalog щи)" = "Щи, по-русски" ] || fail "find --catalog"
[ "$("$cli" --app "$app" pictures бобы)" = "Борщ украинский${nl}Щи, по-русски" ] || fail "pictures"
[ "$("$cli" --app "$app" ingredients Свёкла Капуста)" = "Борщ украинский" ] || fail "ingredients"
# Соль takes its own line, not the earlier one of Фасоль; volumes named with "ер" are skipped.
"$cli" --app "$app" ingredients Соль >/dev/null && fail "Соль must not use the line of Фасоль"
rc=0; "$cli" --app "$app" ingredients Морковь 2>/dev/null || rc=$?
[ $rc -eq 1 ] || fail "a name not in the list"
"$cli" --app "$app" reindex >/dev/null
[ "$("$cli" --app "$app" word щи)" = "Щи, по-русски" ] || fail "word"
[ "$("$cli" --app "$app" random 7 | wc -l)" -eq 7 ] || fail "random count"
[ "$("$cli" --app "$app" secrets)" = "Как варить рис${nl}Соль${nl}Как варить рис" ] || fail "secrets"
[ "$("$cli" --app "$app" secret 'Как варить рис')" = "Промыть.${nl}Не мешать." ] || fail "secret"
[ "$("$cli" --app "$app" filter РИС)" = "Как варить рис${nl}Как варить рис" ] || fail "filter"
for bad in "find" "random 101" "secret" "word a b"; do
  rc=0; "$cli" --app "$app" $bad >/dev/null 2>&1 || rc=$?
  [ $rc -eq 2 ] || fail "usage: $bad gave $rc"
done
echo "1 passed, 0 failed"
