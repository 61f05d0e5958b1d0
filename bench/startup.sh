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
# The usual start, the index in place, until the main window is shown, and the
# memory then, each run beside a minimal Qt Widgets window built in the same tree.
"$CLI" --app "$BIG" reindex >/dev/null
i=0
while [ $i -lt "$RUNS" ]; do
  "$BENCH" "$BIG" "$(date +%s%N)" | grep -E '^(to window shown|rss after shown)' | sed 's/^/snedar /' >> "$out"
  "$BUILD/bench/minimal_window" "$(date +%s%N)" | sed 's/^/minimal /' >> "$out"
  i=$((i + 1))
done
awk -F': ' '{v[$1]=v[$1] " " $2} END {
  for (k in v) { n = split(v[k], a, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    m[k] = (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2; printf "%s: %.1f\n", k, m[k] }
  printf "shown, against the minimal window: %.2fx; memory: %.2fx\n", m["snedar to window shown"] / m["minimal to window shown"], m["snedar rss after shown"] / m["minimal rss after shown"]
}' "$out"
rm -f "$out"
