#!/bin/sh
# Long update scripts from a local folder, each against shell tools doing the
# same file work:
#  - 50,000 empty blocks: snedar-cli update against grep -c over the script;
#  - 50,000 blocks each appending its own one-line file to the catalog (@):
#    against grep -c over the script plus cat of the same files onto a copy of
#    base.lst (the update also writes the catalog anew and flushes it to the
#    disk about once a second, which cat does not);
#  - the empty script again with every block applied;
# and the peak memory of the update while a 200 MB file downloads, which
# streams to its temporary file. The ratios printed are of the medians. The
# empty script's floor is the program's start, reading and printing 50,000
# blocks, and one record flushed to the disk, against grep's start and scan.
. "$(dirname "$0")/common.sh"
[ -x "$CLI" ] || (cd "$ROOT" && cmake --preset test >/dev/null && cmake --build build-test --parallel >/dev/null)
BLOCKS=${BLOCKS:-50000}
tmp=$(mktemp -d)
srv=""
trap '[ -n "$srv" ] && kill $srv; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/upd" "$tmp/work"
/usr/bin/python3 - "$tmp" "$BLOCKS" <<'PY'
import os, sys
tmp, n = sys.argv[1], int(sys.argv[2])
open(tmp + "/upd/index.db", "wb").write(b"".join(b"#b%d\r\n#end\r\n" % i for i in range(n)))
open(tmp + "/work/index.db", "wb").write(b"".join(b"#b%d\r\n@b%d.lst\r\n#end\r\n" % (i, i) for i in range(n)))
for i in range(n):
    open(tmp + "/work/b%d.lst" % i, "wb").write(("\tПирог номер %d\r\n" % i).encode("cp1251"))
with open(tmp + "/work.list", "w") as f:
    f.write("".join(tmp + "/work/b%d.lst\n" % i for i in range(n)))
PY
app=$tmp/app
cp -r "$ROOT/data" "$app"
cp "$app/db/base.lst" "$tmp/base.lst.orig"
echo "cores: $(nproc), blocks: $BLOCKS"

# Times the update and its yardstick; prints both and the ratio of their medians.
compare() { # NAME PREPARE UPDATE YARDSTICK
  hyperfine -N --output=pipe -w 1 -r "$RUNS" --export-json "$tmp/$1.json" \
    --prepare "$2" "$3" "$4"
  /usr/bin/python3 - "$tmp/$1.json" "$1" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print("%s: update %.3f s, shell tools %.3f s, ratio %.2f" %
      (sys.argv[2], r[0]["median"], r[1]["median"], r[0]["median"] / r[1]["median"]))
PY
}

reset="sh -c 'rm -f $app/db/upgrade.inf; cp $tmp/base.lst.orig $app/db/base.lst; cp $tmp/base.lst.orig $tmp/cat.lst'"
compare empty "$reset" "$CLI --app $app update --local $tmp/upd --no-pause" \
  "grep -c end $tmp/upd/index.db"
compare work "$reset" "$CLI --app $app update --local $tmp/work --no-pause" \
  "sh -c 'grep -c end $tmp/work/index.db && xargs cat < $tmp/work.list >> $tmp/cat.lst'"
sh -c "$reset"
"$CLI" --app "$app" update --local "$tmp/work" --no-pause >/dev/null
xargs cat < "$tmp/work.list" >> "$tmp/cat.lst"
cmp -s "$app/db/base.lst" "$tmp/cat.lst" || { echo "the update's catalog is not the shell's"; exit 1; }

echo "the empty script again, every block applied:"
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
