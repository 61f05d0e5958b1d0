#!/bin/sh
# The quick search in the window: one key stroke until the title list is drawn
# again, for a two-letter fragment and for the third letter (Google Benchmark).
. "$(dirname "$0")/common.sh"
prepare
(cd "$ROOT" && cmake --build "$BUILD" --target ui_quick_bench >/dev/null)
[ -f "$BIG/db/base.ndx" ] || "$CLI" --app "$BIG" reindex >/dev/null
[ -f "$BIG/snedar.ini" ] || printf '0\r\n0\r\n' > "$BIG/snedar.ini"
echo "cores: $(nproc)"
SNEDAR_BENCH_APP=$BIG QT_QPA_PLATFORM=offscreen "$BUILD/bench/ui_quick_bench" 2>/dev/null
