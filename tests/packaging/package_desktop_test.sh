#!/bin/sh
# The desktop entry, AppStream metainfo, icons and manual pages as installed.
# usage: package_desktop_test.sh WORK_DIR APPSTREAM_ID
set -eu
work=$1 id=$2
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
dpkg-deb -x "$work"/snedar_*.deb "$t/root"
share=$t/root/usr/share
fail=0

desktop-file-validate "$share/applications/snedar.desktop" || fail=1
grep -qx 'Name=Снедарь' "$share/applications/snedar.desktop" || { echo "Name is not Снедарь"; fail=1; }
grep -qx 'Icon=snedar' "$share/applications/snedar.desktop" || { echo "Icon is not snedar"; fail=1; }
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail=1
grep -q '<launchable type="desktop-id">snedar.desktop</launchable>' "$share/metainfo/$id.metainfo.xml" ||
  { echo "metainfo does not launch snedar.desktop"; fail=1; }
grep -q '<screenshot' "$share/metainfo/$id.metainfo.xml" || { echo "no screenshot"; fail=1; }

# Every PNG is the size its folder names.
for n in 16 22 24 32 48 64 128 256; do
  f=$share/icons/hicolor/${n}x${n}/apps/snedar.png
  size=$(/usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); assert d[:8]==b"\x89PNG\r\n\x1a\n"; print("%dx%d" % struct.unpack(">II", d[16:24]))' "$f") ||
    { echo "not a PNG: $f"; fail=1; continue; }
  [ "$size" = "${n}x${n}" ] || { echo "$f is $size"; fail=1; }
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/snedar.svg" || { echo "no SVG icon"; fail=1; }

for page in man1/snedar man1/snedar-cli ru/man1/snedar; do
  msgs=$(zcat "$share/man/$page.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$msgs" ] || { echo "$page.1: $msgs"; fail=1; }
done
zcat "$share/man/man1/snedar-cli.1.gz" | grep -q '^\.B find' || { echo "snedar-cli.1 lists no commands"; fail=1; }
exit $fail
