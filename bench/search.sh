#!/bin/sh
# The searches on the generated collection. Whole-process times in one run:
# snedar-cli find against ripgrep over the same volumes (a rare word, a common
# word and a Cyrillic word in small letters), the ingredient search with five
# ingredients of three alternatives against the full search; then the quick
# and dictionary searches in the process, and the searches in the window
# (Google Benchmark).
. "$(dirname "$0")/common.sh"
prepare
[ -f "$BIG/db/base.ndx" ] || "$CLI" --app "$BIG" reindex >/dev/null
vols=$(volumes | tr '\n' ' ')
rare=$(word rare-word)
common=$(word common-word)
cyr=$(word cyrillic-word)
echo "cores: $(nproc)"
for q in "$rare" "$common" "$cyr"; do
  hyperfine -N -w 3 -r "$RUNS" \
    "$CLI --app $BIG find $q" \
    "rg -i -c --encoding windows-1251 $q $vols"
done
# The floor: reading the same volumes from the page cache.
for q in "$rare" "$common"; do
  hyperfine -N --output=pipe -w 3 -r "$RUNS" "$CLI --app $BIG find $q" "cat $vols"
done
# Process start: a command that reads nothing against a small tool.
hyperfine -N --output=pipe -w 3 -r "$RUNS" "$CLI --help" "rg --version"
# Five ingredients, each a name with three alternatives in db/ingr.lst.
set --
for i in $(grep '^ingredient: ' "$BIG/words.txt" | sed 's/^ingredient: //' | tr ' ' '_'); do
  set -- "$@" "'$(printf '%s' "$i" | tr '_' ' ')'"
done
hyperfine -N -i -w 3 -r "$RUNS" \
  "$CLI --app $BIG ingredients $*" \
  "$CLI --app $BIG find $common"
SNEDAR_BENCH_APP=$BIG "$BUILD/bench/search_bench" --benchmark_min_time=0.5
# The window starts as a returning user's would: no first-run page, no secret window.
[ -f "$BIG/snedar.ini" ] || printf '0\r\n0\r\n' > "$BIG/snedar.ini"
SNEDAR_BENCH_APP=$BIG QT_QPA_PLATFORM=offscreen "$BUILD/bench/ui_search_bench" 2>/dev/null
