#!/bin/sh
# snedar-cli additives / country / calories / tables over a small folder written as real data are.
set -eu
. "$(dirname "$0")/scratch.sh"
mkdir -p "$app/db" "$app/kalory"

[ "$("$cli" --app "$app" additives | wc -l)" -eq 41 ] || fail "41 additive rows"
[ "$("$cli" --app "$app" additives | sed -n 12p)" = "$(printf 'E 601\t(уксусные кислоты и их соли)')" ] || fail "row 12"

w "0460 РОССИЯ" "482 УКРАИНА" > "$app/db/kod.inf"
[ "$("$cli" --app "$app" country 460)" = " РОССИЯ" ] || fail "country 460"
"$cli" --app "$app" country 999 >/dev/null && fail "an unknown code must exit 1"
[ "$("$cli" --app "$app" country 999 || true)" = "" ] || fail "an unknown code prints an empty line"

w "Хлеб" "Овощи" > "$app/kalory/index.lst"
w "Продукт" "Б" "Ж" "У" "В" "Ккал" "-" "Морковь" "1,3" "0,1" "7" "88" "33" "-" > "$app/kalory/2.db"
[ "$("$cli" --app "$app" calories | tail -1)" = "Овощи" ] || fail "calorie sections"
[ "$("$cli" --app "$app" calories 2 | tail -1)" = "$(printf 'Морковь\t1,3\t0,1\t7\t88\t33')" ] || fail "calorie rows"
"$cli" --app "$app" calories 3 >/dev/null && fail "a missing table must exit 1"

w "Духовка" "duhovka.inf" "Сломанная" "bad.inf" > "$app/db/table.inf"
w "2" "Жар" "Градусы" "120" "80" "Слабый" "150" > "$app/db/duhovka.inf"
w "1" "А" "широко" > "$app/db/bad.inf"
[ "$("$cli" --app "$app" tables)" = "Духовка
Сломанная" ] || fail "table names"
[ "$("$cli" --app "$app" table "Духовка")" = "$(printf 'Жар\tГрадусы\nСлабый\t150')" ] || fail "table rows"
err=$("$cli" --app "$app" table "Сломанная" 2>&1 >/dev/null) && fail "a bad width must exit 1"
[ "$err" = "'широко' не является целым числом (bad.inf, строка 3)" ] || fail "bad width message: $err"
rc=0; "$cli" --app "$app" table >/dev/null 2>&1 || rc=$?
[ $rc -eq 2 ] || fail "bad usage exit code"
echo "1 passed, 0 failed"
