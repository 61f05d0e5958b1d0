#!/bin/sh
# snedar-cli publish of the generated 13,500-recipe collection against cp -r
# of its db/: once from a collection without its volumes and catalog (the
# whole db/ is compared and written, as cp writes it), once for a step that
# adds the last volume and its catalog lines (both collections read whole,
# little written).
. "$(dirname "$0")/common.sh"
prepare
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
empty=$tmp/empty
mkdir -p "$empty"
cp -r "$BIG/db" "$empty/db"
volumes | while IFS= read -r v; do rm -f "$empty/db/$(basename "$v")"; done
: > "$empty/db/base.inf"
: > "$empty/db/base.lst"
step=$tmp/step
mkdir -p "$step"
cp -r "$BIG/db" "$step/db"
last=$(volumes | tail -n 1)
rm -f "$step/db/$(basename "$last")"
head -n -1 "$BIG/db/base.inf" > "$step/db/base.inf"
head -n -200 "$BIG/db/base.lst" > "$step/db/base.lst"
echo "cores: $(nproc)"
echo "db/: $(du -sh "$BIG/db" | cut -f1), $(ls "$BIG/db" | wc -l) files"
hyperfine -N --output=pipe -w 2 -r "$RUNS" --prepare "rm -rf $tmp/out $tmp/copy" \
  "$CLI publish $empty $BIG $tmp/out" \
  "cp -r $BIG/db $tmp/copy"
hyperfine -N --output=pipe -w 2 -r "$RUNS" --prepare "rm -rf $tmp/out" \
  "$CLI publish $step $BIG $tmp/out"
