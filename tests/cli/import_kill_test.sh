#!/bin/sh
# SIGKILL at any moment of an import of 20,000 MealMaster recipes into a large
# personal recipe file: afterwards the file holds its old content or the whole
# import, never a part of it, and an import run again completes.
set -eu
cli=$1
src=$2
runs=${SNEDAR_KILL_RUNS:-16}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
. "$src/tests/support/kill_timing.sh"

pristine="$work/pristine"
mkdir -p "$pristine/db"
: > "$pristine/db/base.inf"
awk 'BEGIN {
  printf "Мои записи\r\n";
  for (i = 0; i < 20000; i++) printf "####\r\nРецепт %d\r\nстрока текста рецепта %d\r\n", i, i;
}' | iconv -f UTF-8 -t WINDOWS-1251 > "$pristine/userbase.db"
awk 'BEGIN { for (i = 0; i < 20000; i++)
  printf "MMMMM----- Recipe via Meal-Master (tm) v8.02\n      Title: Dish %d\n Categories: Test\n      Yield: 4\n\n      2 c  Flour\n    1/2 ts Salt\n\n  Mix and bake %d.\nMMMMM\n\n", i, i }' > "$work/big.mmf"

clean="$work/clean"
fresh_clean() { rm -rf "$clean" && cp -a "$pristine" "$clean"; }
span=$(shortest_us fresh_clean "$cli" --app "$clean" import "$work/big.mmf") || fail "the import itself fails"
[ "$(grep -c '^####' "$clean/userbase.db")" -eq 40000 ] || fail "the import stores every recipe"

app="$work/app"
n_killed=0 n_old=0 n_new=0 i=0
while [ $i -lt "$runs" ]; do
  rm -rf "$app"
  cp -a "$pristine" "$app"
  d=$(kill_delay $i "$span")
  "$cli" --app "$app" import "$work/big.mmf" >/dev/null 2>&1 &
  pid=$!
  sleep "$d"
  kill -9 $pid 2>/dev/null || true
  rc=0
  { wait $pid; } 2>/dev/null || rc=$?
  [ $rc -eq 137 ] && n_killed=$((n_killed + 1))
  if cmp -s "$app/userbase.db" "$pristine/userbase.db"; then
    n_old=$((n_old + 1))
    "$cli" --app "$app" import "$work/big.mmf" >/dev/null 2>"$work/err" ||
      fail "the import after a kill at ${d}s: $(cat "$work/err")"
  elif cmp -s "$app/userbase.db" "$clean/userbase.db"; then
    n_new=$((n_new + 1))
  else
    fail "after a kill at ${d}s userbase.db is neither old nor new"
  fi
  cmp -s "$app/userbase.db" "$clean/userbase.db" || fail "after a kill at ${d}s and a new run the file differs"
  i=$((i + 1))
done
[ $n_killed -gt 0 ] || fail "no import was killed before it ended"
echo "import of 20000 recipes: ${span}us, $runs runs: $n_killed killed, $n_old old, $n_new new"
