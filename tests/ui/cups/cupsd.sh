#!/bin/sh
# A private CUPS server on 127.0.0.1 with one cups-pdf queue as its default,
# for the printing tests: cupsd.sh start|stop DIR. start picks a free port and
# leaves it in DIR/port, the queue's name in DIR/queue, the documents sent in
# DIR/spool and the queue's PDF files in DIR/out. When cupsd cannot run here, start leaves DIR/unavailable with the
# reason and succeeds, so that the tests that need it skip and say why.
set -u
cmd=$1 dir=$2

stop() {
  [ -f "$dir/queue" ] && rm -f "/etc/cups/cups-pdf-$(cat "$dir/queue").conf"
  if [ -f "$dir/cupsd.pid" ]; then
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null
    i=0
    while kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
    rm -f "$dir/cupsd.pid"
  fi
}

unavailable() {
  echo "$*" > "$dir/unavailable"
  echo "cupsd.sh: $*" >&2
  stop
  exit 0
}

case $cmd in
stop)
  stop
  exit 0
  ;;
start) ;;
*) echo "usage: cupsd.sh start|stop DIR" >&2; exit 2 ;;
esac

stop
rm -rf "$dir"
mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out" "$dir/pdfspool"
# Filters run as lp.
chmod 0755 "$dir" "$dir/etc" "$dir/state"
chmod 1777 "$dir/spool/tmp" "$dir/out" "$dir/pdfspool" "$dir/cache" "$dir/spool"
command -v cupsd >/dev/null || unavailable "cupsd is not installed"
[ -x /usr/lib/cups/backend/cups-pdf ] || unavailable "the cups-pdf backend is not installed"
[ "$(id -u)" = 0 ] || unavailable "cups-pdf runs only for root"
port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
queue=snedar-test-$port
echo "$port" > "$dir/port"
echo "$queue" > "$dir/queue"

cat > "$dir/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing No
DefaultAuthType None
WebInterface No
LogLevel warn
MaxLogSize 0
# The documents stay in the spool folder for the tests to read.
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow 127.0.0.1
  </Limit>
</Policy>
CONF
cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
DataDir /usr/share/cups
ServerBin /usr/lib/cups
FileDevice No
SystemGroup root
CONF
# cups-pdf reads its settings per queue from the system's CUPS folder only;
# this file is named for this queue alone and goes with it.
cat > "/etc/cups/cups-pdf-$queue.conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Spool $dir/pdfspool
UserUMask 0022
Grp root
Log $dir/log
LogType 1
CONF

cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" > "$dir/log/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid"
export CUPS_SERVER=127.0.0.1:$port
i=0
until lpstat -r 2>/dev/null | grep -q 'is running'; do
  kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || unavailable "cupsd did not start: $(tail -3 "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"
  i=$((i + 1))
  [ $i -lt 100 ] || unavailable "cupsd did not answer on 127.0.0.1:$port"
  sleep 0.1
done
lpadmin -p $queue -E -v cups-pdf:/$queue -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >/dev/null 2>&1 ||
  unavailable "lpadmin could not add the cups-pdf queue: $(tail -3 "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"
lpadmin -d $queue >/dev/null 2>&1 || unavailable "lpadmin could not make the queue the default"
rm -f "$dir/unavailable"
exit 0
