# Shared by the benchmark scripts: builds, and makes the large generated collection once.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-test}
CLI=$BUILD/app/snedar-cli
# RECIPES and VOLUMES size the generated collection: 13,500 in 10 volumes, as
# described, or ten times that (RECIPES=135000 VOLUMES=40).
RECIPES=${RECIPES:-13500}
VOLUMES=${VOLUMES:-10}
if [ "$RECIPES" = 13500 ]; then
  BIG=${BIG:-$BUILD/bench-app}
else
  BIG=${BIG:-$BUILD/bench-app-$RECIPES}
fi
RUNS=${RUNS:-10}

prepare() {
  if [ ! -x "$CLI" ]; then
    (cd "$ROOT" && cmake --preset test >/dev/null && cmake --build build-test --parallel >/dev/null)
  fi
  if [ ! -f "$BIG/db/base.inf" ]; then
    mkdir -p "$BIG"
    /usr/bin/python3 "$ROOT/tools/gencollection/gen_collection.py" "$BIG" --recipes "$RECIPES" \
      --volumes "$VOLUMES" > "$BIG/words.txt"
    # Pictures, help and reference tables from the shipped folder; the
    # generated db/ files stay.
    cp -rn "$ROOT/data/." "$BIG/"
  fi
}

# The volume files of the generated collection, in list order.
volumes() {
  iconv -f WINDOWS-1251 -t UTF-8 "$BIG/db/base.inf" | tr -d '\r' | while IFS= read -r v; do
    [ -n "$v" ] && printf '%s\n' "$BIG/db/$v"
  done
}

word() { grep "^$1: " "$BIG/words.txt" | head -n 1 | sed "s/^$1: //"; }

peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

# Recipe titles spread over every volume, one a line: every 13th catalog recipe.
titles() {
  [ -s "$BIG/titles$1" ] || "$CLI" --app "$BIG" catalog | awk -F'\t' '$3 == 0 { print $4 }' |
    awk 'NR % 13 == 1' | head -n "$1" > "$BIG/titles$1"
  printf '%s\n' "$BIG/titles$1"
}
