#!/bin/sh
# The update against the tests' update server on 127.0.0.1: snedar-cli update of
# a script fetching a 2.5 MB volume and a catalog file against curl fetching the
# same files into files one after another (the update also flushes each file it
# writes to the disk before renaming it, which curl does not); the window while a 20 MB file downloads and
# "Прервать" (Google Benchmark, offscreen); the automatic search of 100,000
# folders against find -xdev.
. "$(dirname "$0")/common.sh"
[ -x "$CLI" ] || (cd "$ROOT" && cmake --preset test >/dev/null && cmake --build build-test --parallel >/dev/null)
tmp=$(mktemp -d)
srv=""
trap '[ -n "$srv" ] && kill $srv; rm -rf "$tmp"' EXIT
web=$tmp/web/snedup
mkdir -p "$web"
/usr/bin/python3 - "$web" <<'PY'
import sys
web = sys.argv[1]
rec = ("@@@@@-START-@@@@@\r\nПирог номер %d\r\n\r\n\r\n#####-LIST-######\r\n"
       + "Мука, сахар, яйца и немного соли по вкусу.\r\n" * 6 + "@@@@@-STOP-@@@@@@\r\n")
data, i = [], 0
size = 0
while size < 2_500_000:
    r = (rec % i).encode("cp1251"); data.append(r); size += len(r); i += 1
open(web + "/vol.txt", "wb").write(b"".join(data))
open(web + "/cat.lst", "wb").write(("Выпечка\r\n" + "".join("\tПирог номер %d\r\n" % k for k in range(i))).encode("cp1251"))
open(web + "/index.db", "wb").write(b"#b\r\n$vol.txt\r\n@cat.lst\r\n#end\r\n")
big = b"0123456789abcdef" * 64 + b"\r\n"
open(web + "/big.txt", "wb").write(big * (20_000_000 // len(big)))
PY
/usr/bin/python3 "$ROOT/tests/servers/update_server.py" "$tmp/web" "$tmp/port" "$tmp/log" &
srv=$!
while [ ! -s "$tmp/port" ]; do sleep 0.01; done
base="http://127.0.0.1:$(cat "$tmp/port")"
app=$tmp/app
cp -r "$ROOT/data" "$app"
cp "$app/db/base.inf" "$app/db/base.inf.orig"
cp "$app/db/base.lst" "$app/db/base.lst.orig"
echo "cores: $(nproc)"
hyperfine -N --output=pipe -w 3 -r "$RUNS" \
  --prepare "sh -c 'cp $app/db/base.inf.orig $app/db/base.inf; cp $app/db/base.lst.orig $app/db/base.lst; rm -f $app/db/upgrade.inf'" \
  "$CLI --app $app update --server $base" \
  "curl -s -o $tmp/c1 $base/snedup/index.db -o $tmp/c2 $base/snedup/vol.txt -o $tmp/c3 $base/snedup/cat.lst"

printf '#big\r\n$big.txt\r\n#end\r\n' > "$web/index.db"
SNEDAR_BENCH_APP=$app SNEDAR_BENCH_SERVER=$base "$BUILD/bench/ui_update_bench"

/usr/bin/python3 -c '
import os, sys
root = sys.argv[1]
for a in range(50):
    for b in range(50):
        for c in range(40):
            os.makedirs("%s/%d/%d/%d" % (root, a, b, c))
' "$tmp/tree"
echo "folders: $(find "$tmp/tree" -type d | wc -l)"
hyperfine -N -i --output=pipe -w 2 -r "$RUNS" \
  "$CLI --app $app locate-update --from $tmp/tree" \
  "find $tmp/tree -xdev -iname index.db -print -quit"
