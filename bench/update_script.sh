#!/bin/sh
# A long update script: snedar-cli update of 50,000 empty blocks from a local
# folder against grep -c over the same script (the blocks have no work of their
# own, so the update should stay within twice the scan); the same with the
# blocks already applied; and the peak memory of the update while a 200 MB
# file downloads, which streams to its temporary file.
. "$(dirname "$0")/common.sh"
[ -x "$CLI" ] || (cd "$ROOT" && cmake --preset test >/dev/null && cmake --build build-test --parallel >/dev/null)
BLOCKS=${BLOCKS:-50000}
tmp=$(mktemp -d)
srv=""
trap '[ -n "$srv" ] && kill $srv; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/upd"
/usr/bin/python3 -c '
import sys
n = int(sys.argv[2])
open(sys.argv[1], "wb").write(b"".join(b"#b%d\r\n#end\r\n" % i for i in range(n)))
' "$tmp/upd/index.db" "$BLOCKS"
app=$tmp/app
cp -r "$ROOT/data" "$app"
echo "cores: $(nproc), blocks: $BLOCKS"
hyperfine -N --output=pipe -w 1 -r "$RUNS" \
  --prepare "rm -f $app/db/upgrade.inf" \
  "$CLI --app $app update --local $tmp/upd --no-pause" \
  "grep -c end $tmp/upd/index.db"
echo "the same script again, every block applied:"
"$CLI" --app "$app" update --local "$tmp/upd" --no-pause >/dev/null
hyperfine -N --output=pipe -w 1 -r "$RUNS" "$CLI --app $app update --local $tmp/upd --no-pause"

web=$tmp/web/snedup
mkdir -p "$web"
head -c 200000000 /dev/zero | tr '\0' 'x' | fold -w 1022 | sed 's/$/\r/' > "$web/big.txt"
printf '#big\r\n$big.txt\r\n#end\r\n' > "$web/index.db"
/usr/bin/python3 "$ROOT/tests/servers/update_server.py" "$tmp/web" "$tmp/port" "$tmp/log" &
srv=$!
while [ ! -s "$tmp/port" ]; do sleep 0.01; done
base="http://127.0.0.1:$(cat "$tmp/port")"
echo "peak memory of an update fetching $(($(wc -c < "$web/big.txt") / 1000000)) MB: $(peak_kb "$CLI" --app "$app" update --server "$base") KB"
