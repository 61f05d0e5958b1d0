#!/bin/sh
# The catalog and the recipe view on the generated collection: the tree built
# with its pictures (core and on screen), expand all, collapse all, and a
# recipe shown from a click with the title index present.
. "$(dirname "$0")/common.sh"
prepare
(cd "$ROOT" && cmake --build "$BUILD" --target catalog_bench ui_catalog_bench >/dev/null)
echo "cores: $(nproc)"
SNEDAR_BENCH_APP=$BIG "$BUILD/bench/catalog_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
SNEDAR_BENCH_APP=$BIG "$BUILD/bench/ui_catalog_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
