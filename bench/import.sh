#!/bin/sh
# The import: 10,000 generated MealMaster recipes stored in the personal
# recipes, against iconv's carry-over of the same bytes to Windows-1251; the
# peak memory of 10,000 and of 40,000 recipes; one web page (import_bench).
. "$(dirname "$0")/common.sh"
prepare
work=$BUILD/bench-import
mkdir -p "$work/app/db"
: > "$work/app/db/base.inf"
for n in 10000 40000; do
  [ -f "$work/mm$n.mmf" ] || /usr/bin/python3 "$ROOT/bench/gen_mealmaster.py" $n > "$work/mm$n.mmf"
done
echo "cores: $(nproc)"
echo "file: $(wc -c < "$work/mm10000.mmf") bytes"
hyperfine -N --output=pipe -w 2 -r "$RUNS" --prepare "rm -f $work/app/userbase.db" \
  "$CLI --app $work/app import $work/mm10000.mmf" \
  "iconv -f utf-8 -t cp1251//TRANSLIT $work/mm10000.mmf"
for n in 10000 40000; do
  rm -f "$work/app/userbase.db"
  echo "peak KiB import $n: $(peak_kb "$CLI" --app "$work/app" import "$work/mm$n.mmf")"
  echo "peak KiB iconv $n:  $(peak_kb iconv -f utf-8 -t cp1251//TRANSLIT "$work/mm$n.mmf")"
done
"$BUILD/bench/import_bench"
SNEDAR_BENCH_MM=$work/mm10000.mmf "$BUILD/bench/ui_import_bench"
