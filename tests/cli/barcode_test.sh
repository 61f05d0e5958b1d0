#!/bin/sh
# The barcode drawn by snedar-cli must read back through an independent decoder (zbarimg).
set -eu
cli=$1
command -v zbarimg >/dev/null || { echo "zbarimg missing (apt-get install zbar-tools)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp"
fail() { echo "FAIL: $*"; exit 1; }

# The published UPC-A check digit of eleven digits.
check() { echo "$1" | awk '{ s = 0; for (i = 1; i <= 11; i++) s += substr($0, i, 1) * (i % 2 ? 3 : 1); print (10 - s % 10) % 10 }'; }

decode() { zbarimg -q --raw -Supca.enable "$1" 2>/dev/null | tr -d '\n'; }

"$cli" --app "$tmp" barcode 460 12345678 --png "$tmp/a.png" >/dev/null 2>&1 || fail "barcode command"
[ "$(decode "$tmp/a.png")" = 460123456786 ] || fail "460 12345678 reads '$(decode "$tmp/a.png")'"

# Eleven digits, country and product split at every width the fields allow.
n=0
for pair in "46 123456789" "400 63810000" "482 10001234" "12 345678901" "999 99999999" "754 87654321" \
            "20 100000000" "690 12345670" "10 999999999"; do
    set -- $pair
    code="$1$2"
    [ ${#code} -eq 11 ] || fail "table entry $pair is not eleven digits"
    "$cli" --app "$tmp" barcode "$1" "$2" --png "$tmp/c.png" >/dev/null 2>&1 || fail "barcode $1 $2"
    want="$code$(check "$code")"
    got=$(decode "$tmp/c.png")
    [ "$got" = "$want" ] || fail "$code reads '$got', want $want"
    n=$((n + 1))
done

# Twelve digits are drawn unchanged: a right check digit reads back, a wrong one
# is drawn as given and so a decoder refuses it.
out=$("$cli" --app "$tmp" barcode 460 123456786 --png "$tmp/r.png" 2>/dev/null)
[ "$out" = 460123456786 ] || fail "digits drawn: $out"
[ "$(decode "$tmp/r.png")" = 460123456786 ] || fail "twelve digits with the right check digit"
out=$("$cli" --app "$tmp" barcode 460 123456789 --png "$tmp/w.png" 2>/dev/null)
[ "$out" = 460123456789 ] || fail "a wrong twelfth digit must be drawn unchanged: $out"
[ -z "$(decode "$tmp/w.png")" ] || fail "a wrong check digit must not read as a valid code"

rc=0; "$cli" --app "$tmp" barcode 1000 1 --png "$tmp/x.png" >/dev/null 2>&1 || rc=$?
[ $rc -eq 2 ] || fail "country beyond 999 is bad usage"
echo "$n eleven-digit codes, 1 passed, 0 failed"
