#!/bin/sh
# snedar-cli of the package unpacked into a temporary root, for a user whose
# HOME is a temporary folder: the first start makes the application folder,
# later starts keep the user's files, a newer package's new file arrives.
# usage: package_cli_test.sh WORK_DIR DEB_NAME
set -eu
work=$1 deb=$2
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
dpkg-deb -x "$work/$deb" "$t/root"
cli=$t/root/usr/bin/snedar-cli
shipped=$t/root/usr/share/snedar
export HOME="$t/home"
unset XDG_DATA_HOME
mkdir "$HOME"
app=$HOME/.local/share/snedar
fail() { echo "FAIL: $*"; exit 1; }

"$cli" --help >"$t/help"
grep -qF "application folder: $app, copied from $shipped on first use" "$t/help" || { cat "$t/help"; fail "--help does not say where the folder is"; }
[ ! -e "$app" ] || fail "--help made the folder"

# First start: the folder is a copy of the shipped one.
"$cli" find борщ >"$t/found" || fail "find failed"
grep -qx 'Борщ украинский' "$t/found" || { cat "$t/found"; fail "find did not answer"; }
(cd "$shipped" && find . -type f) | while read -r f; do
  cmp -s "$shipped/$f" "$app/$f" || fail "not copied: $f"
done
[ -d "$app/comment" ] || fail "no comment folder"
"$cli" fetch 'Борщ украинский' >"$t/fetched" || fail "fetch failed"
grep -qx 'volume: супы.txt' "$t/fetched" && grep -q 'Ингредиенты' "$t/fetched" || fail "fetch did not answer"
"$cli" barcode 460 12345678 --png "$t/code.png" >/dev/null || fail "the installed barcode module did not load"

# A personal recipe survives the next start.
printf 'Свёкла, капуста, картофель.\n' | "$cli" personal add 'Мой борщ' || fail "personal add failed"
"$cli" personal list | grep -qx 'Мой борщ' || fail "the personal recipe is gone"
"$cli" personal show 'Мой борщ' | grep -q 'Свёкла' || fail "the personal recipe lost its text"
echo 'Меньше соли' | "$cli" comment set 'Борщ' || fail "comment set failed"

# A newer package: one file more, one shipped file changed.
dpkg-deb -R "$work/$deb" "$t/newer"
printf 'новый файл\r\n' >"$t/newer/usr/share/snedar/db/новое.inf"
printf 'изменено\r\n' >>"$t/newer/usr/share/snedar/db/links.inf"
sed -i 's/^Version: .*/&.1/' "$t/newer/DEBIAN/control"
(cd "$t/newer" && find usr -type f -exec md5sum {} + >DEBIAN/md5sums)
dpkg-deb --root-owner-group -b "$t/newer" "$t/newer.deb" >/dev/null
sums() { (cd "$app" && find . -type f ! -name .shipped-files ! -name 'новое.inf' -exec sha256sum {} + | sort); }
sums >"$t/before"
dpkg-deb -x "$t/newer.deb" "$t/root"
"$cli" personal list | grep -qx 'Мой борщ' || fail "the personal recipe is gone after the upgrade"
[ "$(cat "$app/db/новое.inf")" = "$(printf 'новый файл\r\n')" ] || fail "the new file did not arrive"
sums >"$t/after"
diff "$t/before" "$t/after" || fail "a file of the user's folder changed"

# A folder that cannot be made stops the start with its path; nothing is left half-made.
out=$(env -u HOME -u XDG_DATA_HOME "$cli" find борщ 2>&1) && fail "started without HOME"
echo "$out" | grep -q 'HOME/.local/share/snedar' || fail "no path in: $out"
printf x >"$t/plain"
out=$(HOME="$t/plain" "$cli" find борщ 2>&1) && fail "started with a file for HOME"
echo "$out" | grep -qF "$t/plain/.local/share/snedar" || fail "no path in: $out"
XDG_DATA_HOME="$t/xdg" "$cli" find борщ >/dev/null || fail "XDG_DATA_HOME was not used"
[ -f "$t/xdg/snedar/db/base.inf" ] || fail "no folder under XDG_DATA_HOME"

# A missing shipped folder gives the message of a missing volume list.
mv "$shipped" "$t/away"
out=$(HOME="$t/other" "$cli" find борщ 2>&1) && fail "started without the shipped folder"
echo "$out" | grep -q "^Ошибка чтения индекса базы данных  *$shipped/db/base.inf$" || fail "wrong message: $out"
[ ! -e "$t/other/.local/share/snedar" ] || fail "a folder was made without the shipped one"
echo "ok"
