#!/bin/sh
# Builds the package the way `--target package` does and checks what is in it.
# usage: package_build_test.sh BUILD_DIR WORK_DIR DEB_NAME
set -eu
build=$1 work=$2 deb=$3
rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
[ -f "$work/cpack/$deb" ] || { echo "no $deb among:"; ls "$work/cpack"; exit 1; }
mv "$work/cpack/$deb" "$work/$deb"
rm -rf "$work/cpack"
echo "$deb: $(stat -c %s "$work/$deb") bytes"

dpkg-deb -f "$work/$deb" Depends | tee "$work/depends"
for dep in arj libqt6widgets6 libgif7 libc6 libcurl4 libmspack0 libemf1 libxml2; do
  grep -q "\\b$dep\\b" "$work/depends" || { echo "Depends lacks $dep"; exit 1; }
done

dpkg-deb -c "$work/$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
missing=0
for f in /usr/bin/snedar /usr/bin/snedar-cli /usr/share/snedar/db/base.inf /usr/share/snedar/db/base.lst \
         /usr/share/snedar/skins/sp1.bmp /usr/share/snedar/html/index.htm /usr/share/snedar/comment/ \
         /usr/share/applications/snedar.desktop /usr/share/icons/hicolor/scalable/apps/snedar.svg \
         /usr/share/icons/hicolor/16x16/apps/snedar.png /usr/share/icons/hicolor/256x256/apps/snedar.png \
         /usr/share/man/man1/snedar.1.gz /usr/share/man/man1/snedar-cli.1.gz /usr/share/man/ru/man1/snedar.1.gz \
         /usr/share/doc/snedar/copyright /usr/share/doc/snedar/changelog.gz; do
  grep -qxF "$f" "$work/contents" || { echo "missing from the package: $f"; missing=1; }
done
grep -q '/snedar/snedar-barcode-png.so$' "$work/contents" || { echo "missing: the barcode module"; missing=1; }
# Files the user makes have no place in the shipped folder.
for f in userbase.db useroz.inf snedar.ini db/user.inf db/base.ndx; do
  grep -qxF "/usr/share/snedar/$f" "$work/contents" && { echo "shipped a user file: $f"; missing=1; }
done
exit $missing
