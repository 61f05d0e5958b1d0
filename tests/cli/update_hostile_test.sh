#!/bin/sh
# snedar-cli update against a server written to break it, one case a row: each
# checks the exit status, what stderr says, that no file of the program's or the
# user's changed (base.inf only by the volume the case registers), and that the
# collection still loads and finds what it found before.
set -eu
cli=$1
src=$2
tmp=$(mktemp -d)
srv=""
trap '[ -n "$srv" ] && kill $srv; rm -rf "$tmp"' EXIT
w() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251; }
fail() { echo "FAIL: $case: $*"; [ -f "$tmp/err" ] && sed 's/^/  stderr: /' "$tmp/err"; exit 1; }

web=$tmp/web/snedup
mkdir -p "$web" "$tmp/arj"
/usr/bin/python3 "$src/tests/servers/update_server.py" "$tmp/web" "$tmp/port" "$tmp/log" &
srv=$!
i=0; while [ ! -s "$tmp/port" ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done
base="http://127.0.0.1:$(cat "$tmp/port")"

# What a server sends: a volume list, the user's marks, a pie volume, archives.
w "BASE.INF" > "$web/BASE.INF"
w "hostile" > "$web/user.inf"
w "hostile" > "$web/USER.INF"
cp "$src/data/db/vol1.dat" "$web/VOL1.DAT"
w "@@@@@-START-@@@@@" "Пирог с брусникой" "" "" "#####-LIST-######" "Брусника 200 г" "Мука 300 г" \
  "@@@@@-STOP-@@@@@@" > "$tmp/arj/pies.dba"
cp "$tmp/arj/pies.dba" "$web/a@b.dat"
w "служебный" > "$web/x<y^z.inf"
w "hostile" > "$tmp/arj/user.inf"
w "BASE.INF" > "$tmp/arj/base.inf"
(cd "$tmp/arj" && arj a -y "$web/pies.arj" user.inf pies.dba base.inf >/dev/null)
head -c 300000 /dev/zero > "$tmp/arj/bomb.dba"
(cd "$tmp/arj" && arj a -y "$web/bomb.arj" bomb.dba >/dev/null)
w "Выпечка" "	Пирог с брусникой" > "$web/cat.lst"

# The files no update may change; base.inf is compared apart.
guarded="db/base.lst db/user.inf db/ingr.lst db/base.ndx db/element.inf outside.txt"
sums() { (cd "$1" && for f in $guarded; do printf '%s ' "$f"; md5sum < "$f"; done); }

# case NAME EXIT ADDED-VOLUME STDERR-PATTERN ARGS -- SCRIPT-LINES...
run_case() {
  case=$1; want=$2; added=$3; pattern=$4; shift 4
  args=""
  while [ "$1" != "--" ]; do args="$args $1"; shift; done
  shift
  app=$tmp/app
  rm -rf "$app"; cp -r "$src/data" "$app"
  w "Борщ" "Плов с бараниной" > "$app/db/user.inf"
  w "мой файл" > "$app/outside.txt"
  "$cli" --app "$app" startup >/dev/null 2>&1 || fail "the copy loads"
  "$cli" --app "$app" find "борщ" > "$tmp/found.before" || fail "found before"
  sums "$app" > "$tmp/sums.before"
  cp "$app/db/base.inf" "$tmp/base.inf.before"
  if [ "$#" -gt 0 ]; then w "$@" > "$web/index.db"; else rm -f "$web/index.db"; fi
  status=0
  # shellcheck disable=SC2086
  "$cli" --app "$app" update --server "$base" $args >/dev/null 2>"$tmp/err" || status=$?
  [ "$status" -eq "$want" ] || fail "exit $status, not $want"
  if [ -n "$pattern" ]; then
    grep -q -- "$pattern" "$tmp/err" || fail "stderr does not say «$pattern»"
  fi
  [ "$want" -eq 0 ] || [ -s "$tmp/err" ] || true
  [ "$want" -eq 0 ] || [ -s "$tmp/err" ] || fail "a failure with nothing on stderr"
  sums "$app" | diff "$tmp/sums.before" - >/dev/null || fail "a guarded file changed: $(sums "$app" | diff "$tmp/sums.before" - | grep '^>' )"
  cp "$tmp/base.inf.before" "$tmp/base.inf.want"
  [ -z "$added" ] || w "$added" >> "$tmp/base.inf.want"
  cmp -s "$tmp/base.inf.want" "$app/db/base.inf" || fail "base.inf is $(tr -d '\r' < "$app/db/base.inf" | tr '\n' ' ')"
  [ -z "$(ls -A "$app/db" | grep -e '^\.' -e '^BASE' -e '^USER' -e '^VOL1')" ] || fail "stray files: $(ls -A "$app/db")"
  rm -f "$app/db/base.ndx"
  "$cli" --app "$app" startup > "$tmp/start" 2>&1 || fail "the collection no longer loads"
  "$cli" --app "$app" find "борщ" > "$tmp/found.after" || fail "find fails afterwards"
  cmp -s "$tmp/found.before" "$tmp/found.after" || fail "find борщ found otherwise"
  "$cli" --app "$app" catalog | grep -q -e "@@@@@" -e "Мука 300 г" && fail "volume text in the catalog"
  echo "ok: $case"
}

run_case VolumeListNamedInCapitals 1 "" "файл BASE.INF" -- "#1" '$BASE.INF' "#end"
run_case ListedVolumeInCapitals 0 "" "" -- "#1" '$VOL1.DAT' "#end"
run_case MarkersInsideANameAreLetters 0 "a@b.dat" "" -- "#1" '$a@b.dat' '^x<y^z.inf' "#end"
run_case ArchiveWithExtraEntries 0 "pies.dba" "" -- "#1" '$pies.arj' "#end"
run_case DeletingTheVolumeList 1 "" "base.inf" -- "#1" '<base.inf' "#end"
run_case DeletingTheMarks 1 "" "user.inf" -- "#1" '<user.inf' "#end"
run_case ReplacingTheMarks 1 "" "USER.INF" -- "#1" '^USER.INF' "#end"
run_case AppendingTheMarksToTheCatalog 1 "" "user.inf" -- "#1" '@user.inf' "#end"
run_case ReplacingTheTitleIndex 1 "" "Base.Ndx" -- "#1" '^Base.Ndx' "#end"
run_case ReplacingTheIngredients 1 "" "ingr.lst" -- "#1" '^ingr.lst' "#end"
run_case ReplacingALock 1 "" "base.lst.lock" -- "#1" '^base.lst.lock' "#end"
run_case NameOutsideDb 1 "" "../outside.txt" -- "#1" '^../outside.txt' "#end"
run_case ArchiveExpandingPastTheCap 1 "" "bomb.dba" --max-size 100000 -- "#1" '$bomb.arj' "#end"
run_case FileLargerThanTheCap 1 "" "vol1.big" --max-size 1000 -- "#1" '$vol1.big' "#end"
run_case NoScript 1 "" "Файл index.db не получен: сервер ответил ошибкой 404" --
run_case MissingFile 1 "" "Файл gone.txt не получен: сервер ответил ошибкой 404" -- "#1" '$gone.txt' "#end"
echo ok
