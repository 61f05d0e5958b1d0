#!/bin/sh
# The ratings exchange: the statistics of 20,000 exchange files over three
# servers built and sorted as the start-up does (snedar-cli stats) against cat
# reading the same files; each re-ordering in the process; receiving 2,000
# files from a loopback FTP server against curl fetching them over one connection
# (in passive mode by PASV, as the program asks).
. "$(dirname "$0")/common.sh"
[ -x "$CLI" ] || prepare
X=${XBENCH:-$BUILD/bench-exchange}
if [ ! -f "$X/.made" ]; then
  rm -rf "$X"
  mkdir -p "$X/db" "$X/ftp/reiting" "$X/ftp/land"
  /usr/bin/python3 - "$X" <<'PY'
import os, random, sys
root = sys.argv[1]
rnd = random.Random(14)
words = ["Борщ", "Уха", "Щи", "Каша", "Пирог", "Салат", "Рагу", "Котлеты", "Блины", "Суп"]
def body(score, votes):
    d = "%02d.%02d.%04d" % (rnd.randint(1, 28), rnd.randint(1, 12), rnd.randint(2000, 2024))
    return ("%d\r\n%d\r\n%s\r\n" % (score, votes, d)).encode("cp1251")
for s, n in (("a.example", 6667), ("b.example", 6667), ("c.example", 6666)):
    folder = os.path.join(root, "server", s)
    os.makedirs(os.path.join(folder, "inbound"))
    for i in range(n):
        name = "%s %s №%05d" % (rnd.choice(words), rnd.choice(words).lower(), i)
        votes = rnd.randint(1, 40)
        open(os.path.join(folder, name), "wb").write(body(rnd.randint(votes, 5 * votes), votes))
for i in range(2000):
    open(os.path.join(root, "ftp", "reiting", "r%04d" % (i + 1)), "wb").write(body(4, 1))
PY
  touch "$X/.made"
fi
echo "cores: $(nproc)"
echo "--- statistics of 20,000 files: built and sorted by date, vs cat"
hyperfine --output=pipe -w 2 -r "$RUNS" \
  "$CLI --app $X stats --order date" \
  "cd $X/server && cat a.example/[!i]* b.example/[!i]* c.example/[!i]*"
echo "--- each re-ordering of the table"
SNEDAR_BENCH_APP=$X "$BUILD/bench/exchange_bench" --benchmark_min_time=0.2
SNEDAR_BENCH_APP=$X "$BUILD/bench/ui_exchange_bench" --benchmark_min_time=0.2

echo "--- receiving 2,000 files from the loopback server, vs curl over one connection"
R=$X/recv
rm -rf "$R" && mkdir -p "$R/db" "$R/out"
/usr/bin/python3 "$ROOT/tests/exchange/ftp_server.py" --root "$X/ftp" --port-file "$R/port" --user reader:secret &
srv=$!
trap 'kill $srv 2>/dev/null' EXIT
while [ ! -s "$R/port" ]; do sleep 0.05; done
port=$(cat "$R/port")
printf '127.0.0.1:%s\r\n\r\n\r\nreader\r\n%s\r\n' "$port" "$("$CLI" encode-password secret)" > "$R/db/server_r.inf"
hyperfine --output=pipe -w 1 -r "$RUNS" \
  --prepare "rm -rf $R/server $R/out/*" \
  "$CLI --app $R exchange receive" \
  "curl -s --disable-epsv --path-as-is -u reader:secret --ftp-method nocwd -o '$R/out/#1' 'ftp://127.0.0.1:$port/../reiting/r[0001-2000]'"
