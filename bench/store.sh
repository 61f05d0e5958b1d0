#!/bin/sh
# The volume store on the generated collection: the index rebuild against grep
# over the same volumes, a fetch of a title only the last volume holds with no
# index against grep -F -m1 (byte locale, as the volumes are not UTF-8), and
# the peak memory of both.
. "$(dirname "$0")/common.sh"
prepare
title=$(word last-volume-title)
vols=$(volumes | tr '\n' ' ')
printf '%s\n' "$title" | iconv -f UTF-8 -t WINDOWS-1251 > "$BIG/title.1251"
# The volumes end lines with CR LF: the whole-line pattern carries the CR.
printf '@@@@@-START-@@@@@\r\n' > "$BIG/start.pat"
echo "cores: $(nproc)"
hyperfine -N --output=pipe -w 2 -r "$RUNS" \
  "$CLI --app $BIG reindex" \
  "env LC_ALL=C grep -h -A1 -x -F -f $BIG/start.pat $vols"
rm -f "$BIG/db/base.ndx"
hyperfine -N --output=pipe -w 2 -r "$RUNS" \
  "$CLI --app $BIG fetch '$title'" \
  "env LC_ALL=C grep -F -m1 -f $BIG/title.1251 $vols"
echo "peak KiB reindex: $(peak_kb "$CLI" --app "$BIG" reindex)"
rm -f "$BIG/db/base.ndx"
echo "peak KiB fetch:   $(peak_kb "$CLI" --app "$BIG" fetch "$title")"
