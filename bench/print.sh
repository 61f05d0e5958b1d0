#!/bin/sh
# Printing on the generated collection: the export of 500 titles against the
# fetch of the same titles; print --pdf of 100 recipes against the same
# composed text laid out by paps into ps2pdf; the preview on 1,000 pages (page
# flip, fit, zoom, each repainted) and the memory of 1,000 recipes on the list.
. "$(dirname "$0")/common.sh"
prepare
(cd "$ROOT" && cmake --build "$BUILD" --target snedar-cli ui_print_bench >/dev/null)
"$CLI" --app "$BIG" reindex >/dev/null
# Recipe titles spread over every volume, one a line.
"$CLI" --app "$BIG" catalog | awk -F'\t' '$3 == 0 { print $4 }' | awk 'NR % 13 == 1' > "$BIG/print-titles"
head -n 500 "$BIG/print-titles" > "$BIG/titles500"
head -n 100 "$BIG/print-titles" > "$BIG/titles100"
xargs -d '\n' -a "$BIG/titles100" "$CLI" --app "$BIG" compose > "$BIG/composed100.txt"
echo "cores: $(nproc)"
hyperfine -N --output=pipe -w 2 -r "$RUNS" \
  "xargs -d '\n' -a $BIG/titles500 $CLI --app $BIG export $BIG/export500.txt" \
  "xargs -d '\n' -a $BIG/titles500 $CLI --app $BIG fetch"
hyperfine --output=pipe -w 1 -r "${PAPS_RUNS:-3}" \
  "xargs -d '\n' -a $BIG/titles100 $CLI --app $BIG print --pdf $BIG/print100.pdf" \
  "paps --font='Liberation Sans 10' < $BIG/composed100.txt | ps2pdf - $BIG/paps100.pdf"
echo "pages: ours $(pdfinfo "$BIG/print100.pdf" | sed -n 's/^Pages: *//p'), paps $(pdfinfo "$BIG/paps100.pdf" | sed -n 's/^Pages: *//p')"
echo "peak KiB print --pdf: $(peak_kb xargs -d '\n' -a "$BIG/titles100" "$CLI" --app "$BIG" print --pdf "$BIG/print100.pdf")"
SNEDAR_BENCH_APP=$BIG "$BUILD/bench/ui_print_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
