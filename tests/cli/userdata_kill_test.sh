#!/bin/sh
# SIGKILL at any moment of a save, change or delete leaves every user file with
# its old or its new content, never a mix and never nothing. Each command runs
# under a killer at many delays spread over the time the command takes.
set -eu
cli=$1
runs=${SNEDAR_KILL_RUNS:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
now_us() { echo $(($(date +%s%N) / 1000)); }

# Large enough files that a write takes tens of milliseconds.
base="$work/base"
mkdir -p "$base/db" "$base/comment"
awk 'BEGIN {
  printf "Мои записи, не трогать\r\n\n" > "'"$base"'/ub";
  for (i = 0; i < 20000; i++) {
    printf "####\r\nРецепт %d\r\n", i >> "'"$base"'/ub";
    for (j = 0; j < 3; j++) printf "строка %d текста рецепта %d, для объёма файла\r\n", j, i >> "'"$base"'/ub";
    printf "####\r\nБлюдо %d\r\n%d\r\nОценка от 01.01.2024\r\nкомментарий к оценке %d\r\n", i, i % 5 + 1, i >> "'"$base"'/oz";
  }
  for (i = 0; i < 40000; i++) printf "старый комментарий, строка %d\r\n", i >> "'"$base"'/cm";
  for (i = 0; i < 60000; i++)
    printf "@@@@@-START-@@@@@\r\nБлюдо номер %d\r\n\r\n\r\n#####-LIST-######\r\nвода %d\r\n@@@@@-STOP-@@@@@@\r\n", i, i >> "'"$base"'/vol";
}'
iconv -f UTF-8 -t WINDOWS-1251 < "$base/ub" > "$base/userbase.db"
iconv -f UTF-8 -t WINDOWS-1251 < "$base/oz" > "$base/useroz.inf"
iconv -f UTF-8 -t WINDOWS-1251 < "$base/cm" > "$base/comment/Рецепт 7"
iconv -f UTF-8 -t WINDOWS-1251 < "$base/vol" > "$base/db/vol.txt"
printf 'vol.txt\r\n' > "$base/db/base.inf"
rm "$base/ub" "$base/oz" "$base/cm" "$base/vol"
awk 'BEGIN { for (i = 0; i < 30000; i++) printf "новая строка %d\n", i }' > "$work/bigtext"
echo "короткий текст" > "$work/smalltext"
: > "$work/empty"

app="$work/app"
fresh() { rm -rf "$app"; cp -a "$base" "$app"; }

# attempt DELAY COMMAND...: runs the command on a fresh copy, kills it after
# DELAY seconds and sets outcome to old or new; anything else fails the test.
attempt() {
  delay=$1
  shift
  fresh
  "$cli" --app "$app" "$@" < "$input" >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 $pid 2>/dev/null || true
  rc=0
  { wait $pid; } 2>/dev/null || rc=$?
  [ $rc -eq 137 ] && n_killed=$((n_killed + 1))
  ls -A "$app" "$app/comment" "$app/db" | grep -q '\.tmp $' && n_torn=$((n_torn + 1))
  if { [ -e "$old" ] && cmp -s "$app/$file" "$old"; } || { [ ! -e "$old" ] && [ ! -e "$app/$file" ]; }; then
    outcome=old
    n_old=$((n_old + 1))
  elif { [ -e "$new" ] && cmp -s "$app/$file" "$new"; } || { [ ! -e "$new" ] && [ ! -e "$app/$file" ]; }; then
    outcome=new
    n_new=$((n_new + 1))
  else
    cp "$app/$file" "$work/broken" 2>/dev/null || true
    fail "$name: after a kill at ${delay}s $file is neither old nor new"
  fi
}

# check NAME FILE STDIN COMMAND...: FILE (relative to the app folder) must end
# up exactly old or exactly new whenever the command is killed. Half the runs
# spread over the command's whole time; the other half crowd round the moment
# the file changes, where a write that is not atomic would show.
check() {
  name=$1 file=$2 input=$3
  shift 3
  fresh
  old="$work/old"
  if [ -e "$app/$file" ]; then cp "$app/$file" "$old"; else rm -f "$old"; fi
  t0=$(now_us)
  "$cli" --app "$app" "$@" < "$input" >/dev/null 2>&1 || fail "$name: the command itself fails"
  span=$(($(now_us) - t0))
  new="$work/new"
  if [ -e "$app/$file" ]; then cp "$app/$file" "$new"; else rm -f "$new"; fi
  cmp -s "$old" "$new" 2>/dev/null && fail "$name: the command changes nothing"
  n_old=0 n_new=0 n_killed=0 n_torn=0 i=0
  half=$((runs / 2))
  last_old=0 first_new=$(awk -v s="$span" 'BEGIN { printf "%.6f", s * 1.2 / 1000000 }')
  while [ $i -lt $half ]; do
    d=$(awk -v i=$i -v n=$half -v s="$span" -v seed="$i$span" \
      'BEGIN { srand(seed); printf "%.6f", (i + rand()) / n * s * 1.2 / 1000000 }')
    attempt "$d" "$@"
    if [ $outcome = old ]; then
      last_old=$(awk -v a="$last_old" -v b="$d" 'BEGIN { print (b > a ? b : a) }')
    else
      first_new=$(awk -v a="$first_new" -v b="$d" 'BEGIN { print (b < a ? b : a) }')
    fi
    i=$((i + 1))
  done
  while [ $i -lt "$runs" ]; do
    d=$(awk -v i=$i -v lo="$last_old" -v hi="$first_new" -v seed="$i$span" 'BEGIN {
      srand(seed); a = (lo < hi ? lo : hi) - 0.003; b = (lo < hi ? hi : lo) + 0.002; if (a < 0) a = 0;
      printf "%.6f", a + rand() * (b - a) }')
    attempt "$d" "$@"
    i=$((i + 1))
  done
  [ $n_killed -gt 0 ] || fail "$name: no run was killed before it ended"
  echo "$name: ${span}us, $runs runs: $n_killed killed ($n_torn in the middle of a write), $n_old old, $n_new new"
}

check "personal add" userbase.db "$work/bigtext" personal add "Новый рецепт"
check "personal change" userbase.db "$work/smalltext" personal change "Рецепт 10" "Рецепт 19999"
check "personal delete" userbase.db "$work/empty" personal delete "Рецепт 3"
check "ratings rate new" useroz.inf "$work/bigtext" ratings rate "Новое блюдо" 4
check "ratings rate again" useroz.inf "$work/smalltext" ratings rate "Блюдо 5" 1
check "ratings delete" useroz.inf "$work/empty" ratings delete "Блюдо 6"
check "comment set" "comment/Рецепт 7" "$work/bigtext" comment set "Рецепт 7"
check "comment set new" "comment/Рецепт 8" "$work/bigtext" comment set "Рецепт 8"
check "comment emptied" "comment/Рецепт 7" "$work/empty" comment set "Рецепт 7"
# The title index is never left half-built: no index, or the whole one.
check "reindex" db/base.ndx "$work/empty" reindex
echo "1 passed, 0 failed"
