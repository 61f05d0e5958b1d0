#!/bin/sh
# The program's start on the generated collection with no title index, offscreen:
# from exec to "Программа загружена !", and each stage's part of it (medians).
. "$(dirname "$0")/common.sh"
BENCH=$BUILD/bench/ui_startup_bench
[ -x "$BENCH" ] || { echo "build $BENCH first (-DSNEDAR_BENCH=ON)" >&2; exit 2; }
prepare
# A settings file, so the first-run page and box stay out of the figure.
[ -f "$BIG/snedar.ini" ] || printf '0\r\n0\r\n' > "$BIG/snedar.ini"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$BUILD/xdg-runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out=$(mktemp)
i=0
while [ $i -lt "$RUNS" ]; do
  rm -f "$BIG/db/base.ndx" "$BIG/db/element.inf"
  "$BENCH" "$BIG" "$(date +%s%N)" >> "$out" || exit 1
  i=$((i + 1))
done
# The rebuilt index counted the records.
echo "runs: $RUNS, recipes: $(tr -d '\r\n' < "$BIG/db/element.inf"), catalog entries: $(wc -l < "$BIG/db/base.lst"), cores: $(nproc)"
# Median of each key over the runs.
awk -F': ' '{v[$1]=v[$1] " " $2; order[$1]=NR} END {
  for (k in v) { n = split(v[k], a, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    printf "%d\t%s: %.1f ms\n", order[k], k, (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
}' "$out" | sort -n | cut -f2-
rm -f "$out"
