#!/bin/sh
# The program's close on the generated collection, offscreen, after every page
# was shown once and the catalog expanded: the close itself, the release of the
# windows and the rest of the process's end (medians).
. "$(dirname "$0")/common.sh"
BENCH=$BUILD/bench/ui_close_bench
[ -x "$BENCH" ] || { echo "build $BENCH first (-DSNEDAR_BENCH=ON)" >&2; exit 2; }
prepare
[ -f "$BIG/snedar.ini" ] || printf '0\r\n0\r\n' > "$BIG/snedar.ini"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$BUILD/xdg-runtime}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
out=$(mktemp)
i=0
while [ $i -lt "$RUNS" ]; do
  "$BENCH" "$BIG" > "$out.run" 2>/dev/null || exit 1
  end=$(date +%s%N)
  closed=$(sed -n 's/^closed: //p' "$out.run")
  grep -v '^closed: ' "$out.run" >> "$out"
  awk -v e="$end" -v c="$closed" 'BEGIN { printf "process end: %.1f\n", (e - c) / 1e6 }' >> "$out"
  i=$((i + 1))
done
echo "runs: $RUNS, catalog entries: $(wc -l < "$BIG/db/base.lst"), cores: $(nproc)"
awk -F': ' '{v[$1]=v[$1] " " $2; order[$1]=NR} END {
  for (k in v) { n = split(v[k], a, " "); for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    printf "%d\t%s: %.1f ms\n", order[k], k, (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
}' "$out" | sort -n | cut -f2-
rm -f "$out" "$out.run"
