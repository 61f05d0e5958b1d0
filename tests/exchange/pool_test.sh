#!/bin/sh
# Senders at once keep every vote: copies of snedar-cli, each a user of its own,
# send their ratings of the same recipes to one ratings server together; every
# send gets through and the server's files hold every vote and every point.
# KIND: pyftpdlib (the tests' server) or vsftpd (configured as the README says).
# Prints the seconds per sent rating, alone and at once.
set -eu
cli=$1
src=$2
kind=$3
work=$(mktemp -d)
chmod 755 "$work"
pids=""
user=""
pam=""
cleanup() {
    for p in $pids; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    [ -z "$user" ] || userdel "$user" 2>/dev/null || true
    [ -z "$pam" ] || rm -f "$pam"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "FAIL: $*"; exit 1; }
w() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251; }
now() { date +%s.%N; }
free_port() { /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
listening() { /usr/bin/python3 -c 'import socket,sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), 1)' "$1" 2>/dev/null; }
pw=pool$$

case $kind in
pyftpdlib)
    /usr/bin/python3 "$src/tests/exchange/ftp_server.py" --root "$work/root" --port-file "$work/port" \
        --user "pool:$pw" &
    pids=$!
    i=0
    while [ ! -s "$work/port" ]; do
        i=$((i + 1)); [ $i -lt 500 ] || fail "the server did not start"; sleep 0.02
    done
    port=$(cat "$work/port")
    login=pool
    reiting=$work/root/reiting
    # The server keeps names as UTF-8.
    onserver() { printf '%s' "$1"; }
    ;;
vsftpd)
    [ -x /usr/sbin/vsftpd ] || { echo "SKIP: vsftpd is not installed (scripts/install-deps.sh --test)"; exit 0; }
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: vsftpd needs a local user, and only root may add one"; exit 0; }
    # Users and PAM services of runs killed before their clean-up (the name holds the run's pid).
    for old in $(awk -F: '/^snedarpool[0-9]+:/ { print $1 }' /etc/passwd); do
        kill -0 "${old#snedarpool}" 2>/dev/null || userdel "$old" 2>/dev/null || true
    done
    for old in /etc/pam.d/snedar-pool-*; do
        [ ! -e "$old" ] || kill -0 "${old##*-}" 2>/dev/null || rm -f "$old"
    done
    login=snedarpool$$
    useradd --home-dir "$work/home" --no-create-home --shell /usr/sbin/nologin "$login" 2>"$work/err" ||
        { echo "SKIP: no user could be added: $(cat "$work/err")"; exit 0; }
    user=$login
    echo "$login:$pw" | chpasswd
    mkdir -p "$work/home/reiting" "$work/empty"
    chown "$login": "$work/home/reiting"
    echo "$login" > "$work/users"
    # The README's PAM service, under a name of this run.
    pam=/etc/pam.d/snedar-pool-$$
    printf 'auth required pam_unix.so\naccount required pam_unix.so\nsession required pam_unix.so\n' > "$pam"
    awk '/^# vsftpd.conf for a ratings server/ { on = 1 } on && /^```/ { exit } on' "$src/README.md" \
        > "$work/vsftpd.conf"
    grep -qx 'write_enable=YES' "$work/vsftpd.conf" || fail "no vsftpd configuration in the README"
    port=$(free_port)
    cat >> "$work/vsftpd.conf" <<CONF
# This run's own: loopback, free ports, its user list and PAM service, in the foreground.
listen_address=127.0.0.1
listen_port=$port
pasv_min_port=0
pasv_max_port=0
pam_service_name=snedar-pool-$$
userlist_file=$work/users
secure_chroot_dir=$work/empty
background=NO
xferlog_enable=NO
vsftpd_log_file=$work/vsftpd.log
CONF
    /usr/sbin/vsftpd "$work/vsftpd.conf" >"$work/vsftpd.out" 2>&1 &
    pids=$!
    i=0
    until listening "$port"; do
        kill -0 "$pids" 2>/dev/null || { echo "SKIP: vsftpd cannot start here: $(cat "$work/vsftpd.out")"; exit 0; }
        i=$((i + 1)); [ $i -lt 250 ] || fail "vsftpd does not listen"; sleep 0.02
    done
    reiting=$work/home/reiting
    # vsftpd keeps the names' bytes as they come: Windows-1251.
    onserver() { printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1251; }
    ;;
*) fail "kind: $kind" ;;
esac

enc=$("$cli" encode-password "$pw")
userapp() { # userapp I: user I's application folder, the server in its list
    mkdir -p "$work/u$1/db"
    [ -s "$work/u$1/db/server_r.inf" ] ||
        w "127.0.0.1:$port" "Дом" "пул" "$login" "$enc" > "$work/u$1/db/server_r.inf"
}
score() { echo $((1 + ($1 + $2 * 3 + $3) % 5)); } # user, recipe, round

# send_round N ROUND R: N users at once, each rating the round's R recipes; checks every total.
send_round() {
    n=$1; k=$2; r=$3
    i=1
    while [ $i -le "$n" ]; do
        userapp $i
        records=""
        j=1
        while [ $j -le "$r" ]; do
            records="$records#### Блюдо_${k}_$j $(score $i $j $k) "
            j=$((j + 1))
        done
        # shellcheck disable=SC2086
        w $records > "$work/u$i/useroz.inf"
        i=$((i + 1))
    done
    list=""
    i=1
    while [ $i -le "$n" ]; do
        (s=$(now); rc=0; "$cli" --app "$work/u$i" exchange send >"$work/out$i" 2>&1 || rc=$?
         echo "$rc $s $(now)" > "$work/rc$i") &
        list="$list $!"
        i=$((i + 1))
    done
    for p in $list; do wait "$p"; done
    i=1
    while [ $i -le "$n" ]; do
        read -r rc s e < "$work/rc$i"
        [ "$rc" -eq 0 ] || fail "$kind, $n at once, round $k: sender $i exits $rc: $(cat "$work/out$i")"
        grep -q "занят" "$work/out$i" && fail "$kind: sender $i waited out a lock: $(cat "$work/out$i")"
        echo "$s $e" >> "$work/times$n"
        i=$((i + 1))
    done
    j=1
    while [ $j -le "$r" ]; do
        points=0
        i=1
        while [ $i -le "$n" ]; do points=$((points + $(score $i $j $k))); i=$((i + 1)); done
        f=$reiting/$(onserver "Блюдо_${k}_$j")
        [ -f "$f" ] || fail "$kind, $n at once: no total for Блюдо_${k}_$j"
        got=$(head -2 "$f" | tr -d '\r' | tr '\n' ' ')
        [ "$got" = "$points $n " ] || fail "$kind, $n at once, Блюдо_${k}_$j: \"$got\", want \"$points $n \""
        j=$((j + 1))
    done
    ls -A "$reiting" | grep -q '\.lock' && fail "$kind: a lock is left: $(ls -A "$reiting")"
    :
}

# seconds per sent rating: the senders' mean time over their ratings
per_rating() { awk -v r="$2" '{ t += $2 - $1; n++ } END { printf "%.4f", t / n / r }' "$work/times$1"; }
wall() { awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN { printf "%.4f", (b - a) / c }'; }

# Alone first: as many ratings per sender as below, so the start and login weigh the same.
k=21
while [ $k -le 24 ]; do send_round 1 $k 5; k=$((k + 1)); done
alone=$(per_rating 1 5)
t0=$(now)
k=1
while [ $k -le 10 ]; do send_round 2 $k 5; k=$((k + 1)); done
t1=$(now)
k=11
while [ $k -le 12 ]; do send_round 20 $k 5; k=$((k + 1)); done
t2=$(now)
echo "$kind: votes kept: 2 at once 100 of 100, 20 at once 200 of 200"
echo "$kind: seconds per sent rating: alone $alone; 2 at once $(per_rating 2 5) per sender" \
    "($(wall "$t0" "$t1" 100) wall per rating); 20 at once $(per_rating 20 5) per sender" \
    "($(wall "$t1" "$t2" 200) wall per rating)"
echo ok
