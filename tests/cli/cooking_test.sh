#!/bin/sh
# snedar-cli shopping / show --servings / find --lines over a small collection
# written as real data are, and a personal recipe.
set -eu
. "$(dirname "$0")/scratch.sh"
mkdir -p "$app/db"
w soups.txt > "$app/db/base.inf"
w '@@@@@-START-@@@@@' 'Борщ' '' '' 'Порций: 4' '#####-LIST-######' \
  'Ингредиенты:' 'Свёкла — 2 шт.' 'Картофель — 300 г' 'Соль, перец — по вкусу' 'Капуста — кочан на глаз' '' \
  'Приготовление:' 'Варить 2 часа, добавить 300 г воды.' '@@@@@-STOP-@@@@@@' \
  '@@@@@-START-@@@@@' 'Пюре' '' '' '#####-LIST-######' \
  'Картофель 1 кг' 'Молоко 200 мл' 'Масло сливочное 50 г' '' 'Картофель отварить и размять.' '@@@@@-STOP-@@@@@@' \
  > "$app/db/soups.txt"
run() { "$cli" --app "$app" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

printf 'Состав:\nСВЕКЛА - 1 шт.\nмолоко: 0,5 л\n' | run personal add "Салат"

out=$(run shopping "Борщ" "Пюре" "Салат" 2>&1)
[ "$out" = "Картофель — 1,3 кг
Масло сливочное — 50 г
Молоко — 700 мл
Перец
Свёкла — 3 шт.
Соль

Не разобрано:
Борщ:
  Капуста — кочан на глаз" ] || fail "shopping list: $out"

# An unknown title is named on stderr; the others are still listed.
out=$(run shopping "Пюре" "Нет такого" 2>"$app/err") && fail "an unknown title must give exit 1"
grep -q "Нет такого" "$app/err" || fail "unknown title on stderr: $(cat "$app/err")"
echo "$out" | grep -q "^Молоко — 200 мл$" || fail "the known recipe is still listed: $out"

# Servings: Борщ is for 4; Пюре states none and is taken as written, with a message.
out=$(run shopping --servings 8 "Борщ" "Пюре" 2>"$app/err")
echo "$out" | grep -q "^Свёкла — 4 шт.$" || fail "scaled from its own yield: $out"
echo "$out" | grep -q "^Картофель — 1,6 кг$" || fail "600 g and 1 kg: $out"
grep -q "Пюре" "$app/err" || fail "no yield: a message"

out=$(run show --servings 2 "Борщ")
[ "$out" = "Ингредиенты:
Свёкла — 1 шт.
Картофель — 150 г
Соль, перец — по вкусу
Капуста — кочан на глаз

Приготовление:
Варить 2 часа, добавить 300 г воды." ] || fail "show --servings: $out"
run show --servings 2 "Пюре" 2>"$app/err" && fail "no stated yield is exit 1"
grep -q "порций" "$app/err" || fail "no stated yield says so"
run show --servings 0 "Борщ" 2>/dev/null && fail "0 servings is a usage error"

out=$(run find --lines "картоф")
[ "$out" = "$(printf 'Борщ\tКартофель — 300 г\nПюре\tКартофель 1 кг\nПюре\tКартофель отварить и размять.')" ] ||
  fail "find --lines: $out"
run find --lines "тамаринд" && fail "nothing found is exit 1"
echo ok
