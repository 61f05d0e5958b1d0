#!/bin/sh
# The cost of showing the chosen recipe when an equal title must win over a
# longer one: with the index, an equal title is found through its index line;
# without an equal title anywhere (a partial title) the index says so and the
# first containing title is taken at once. Without the index, a partial title
# scans every volume for an equal one before falling back; that worst case is
# set against a title only the last volume holds (one full scan either way).
. "$(dirname "$0")/common.sh"
prepare
title=$(word last-volume-title)
# A part of it: no record has this title, so the fallback runs.
part=$(printf '%s' "$title" | sed 's/.$//')
echo "cores: $(nproc)"
"$CLI" --app "$BIG" reindex >/dev/null
# A part of the first volume's first title: the old containment-only fetch
# stopped in the first volume; now, with no index, every volume is read first.
early=$(sed -n 2p "$BIG/db/base.ndx" | iconv -f WINDOWS-1251 -t UTF-8 | tr -d '\r' | sed 's/.$//')
hyperfine -N --output=pipe -w 2 -r "$RUNS" \
  "$CLI --app $BIG fetch '$title'" \
  "$CLI --app $BIG fetch '$part'"
# 500 titles spread over every volume in one call, through the index and its
# positions: the figure should not grow with the collection (compare the two
# sizes), so it is set against the process start alone.
t500=$(titles 500)
hyperfine -N --output=pipe -w 2 -r "$RUNS" \
  "xargs -d '\n' -a $t500 $CLI --app $BIG fetch" \
  "$CLI --help"
rm -f "$BIG/db/base.ndx"
hyperfine -N --output=pipe -w 2 -r "$RUNS" \
  "$CLI --app $BIG fetch '$title'" \
  "$CLI --app $BIG fetch '$part'" \
  "$CLI --app $BIG fetch '$early'"
"$CLI" --app "$BIG" reindex >/dev/null
