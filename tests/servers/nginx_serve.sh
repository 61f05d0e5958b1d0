#!/bin/sh
# Serves WEBROOT with Debian's nginx on 127.0.0.1 as the current user, its
# config, pid, logs and temporary folders in STATE. Writes STATE/port once the
# server answers and stays until it gets TERM; when nginx cannot start, writes
# the reason to STATE/skip and exits 77.
#   nginx_serve.sh WEBROOT STATE
set -u
root=$1
state=$2
mkdir -p "$state"
skip() { echo "$*" > "$state/skip"; echo "SKIP: $*" >&2; exit 77; }
command -v nginx >/dev/null 2>&1 || [ -x /usr/sbin/nginx ] || skip "nginx is not installed"
nginx=$(command -v nginx 2>/dev/null || echo /usr/sbin/nginx)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; exit 0' TERM INT
# nginx started by root hands its workers to "nobody", who cannot read a private folder.
user=""
[ "$(id -u)" -eq 0 ] && user="user $(id -un) $(id -gn);"
free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
answers() {
  /usr/bin/python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1).close()' "$1" \
    2>/dev/null
}
tries=0
while [ $tries -lt 5 ]; do
  tries=$((tries + 1))
  port=$(free_port)
  cat > "$state/nginx.conf" <<CONF
$user
daemon off;
worker_processes 1;
pid $state/nginx.pid;
error_log $state/error.log;
events { worker_connections 64; }
http {
  access_log $state/access.log;
  client_body_temp_path $state/body;
  proxy_temp_path $state/proxy;
  fastcgi_temp_path $state/fastcgi;
  uwsgi_temp_path $state/uwsgi;
  scgi_temp_path $state/scgi;
  default_type application/octet-stream;
  server {
    listen 127.0.0.1:$port;
    root $root;
  }
}
CONF
  "$nginx" -p "$state" -c "$state/nginx.conf" 2>>"$state/start.log" &
  pid=$!
  i=0
  while [ $i -lt 500 ]; do
    kill -0 "$pid" 2>/dev/null || break
    if answers "$port"; then
      echo "$port" > "$state/port"
      wait "$pid"
      exit 0
    fi
    sleep 0.01
    i=$((i + 1))
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  # A port taken meanwhile is tried again; anything else is a reason to skip.
  grep -q "Address already in use" "$state/error.log" "$state/start.log" 2>/dev/null || break
done
skip "nginx did not start: $(tail -n 2 "$state/error.log" "$state/start.log" 2>/dev/null | tr '\n' ' ')"
