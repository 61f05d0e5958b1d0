#!/bin/sh
# Cooking from the collection, ratios in one run on the generated collection:
# the shopping list of 500 recipes against compose of the same titles; show
# --servings against show; the ingredient reader over every recipe against the
# full search of a common word (Google Benchmark, in the process); a change of
# the servings box redrawn (in the window).
. "$(dirname "$0")/common.sh"
prepare
(cd "$ROOT" && cmake --build "$BUILD" --target snedar-cli cooking_bench ui_cooking_bench >/dev/null)
[ -f "$BIG/db/base.ndx" ] || "$CLI" --app "$BIG" reindex >/dev/null
# Recipe titles spread over every volume, one a line.
"$CLI" --app "$BIG" catalog | awk -F'\t' '$3 == 0 { print $4 }' | awk 'NR % 13 == 1' | head -n 500 \
  > "$BIG/shopping-titles"
one=$(sed -n 250p "$BIG/shopping-titles")
echo "cores: $(nproc)"
hyperfine -N --output=pipe -w 2 -r "$RUNS" \
  "xargs -d '\n' -a $BIG/shopping-titles $CLI --app $BIG shopping" \
  "xargs -d '\n' -a $BIG/shopping-titles $CLI --app $BIG compose"
hyperfine -N --output=pipe -w 3 -r "$((RUNS * 3))" \
  "$CLI --app $BIG show --servings 7 '$one'" \
  "$CLI --app $BIG show '$one'"
SNEDAR_BENCH_APP=$BIG SNEDAR_BENCH_COMMON_WORD=$(word common-word) "$BUILD/bench/cooking_bench" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | tee "$BIG/cooking-bench.txt"
# The reader over every ingredient line against the full search, by their medians.
awk '$1 == "BM_ReadEveryIngredientLine_median" { r = $2 } $1 == "BM_FullSearchCommonWord_median" { f = $2 }
  END { if (f > 0) printf "reader %.1f ms, full search %.1f ms: %.2fx\n", r, f, r / f }' "$BIG/cooking-bench.txt"
"$BUILD/bench/ui_cooking_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null
