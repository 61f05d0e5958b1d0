#!/bin/sh
# Installs the Debian packages the build, the program and the tests need,
# only when one is missing. Works as root or through sudo.
set -e
PKGS="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev libgif-dev
libcurl4-openssl-dev libmspack-dev libemf-dev libgtest-dev libgmock-dev libbenchmark-dev
python3 python3-pyftpdlib mscompress xvfb xauth zbar-tools fonts-dejavu-core arj xdg-utils librsvg2-bin dpkg-dev file
qt6-translations-l10n fonts-liberation tinyproxy libxml2-dev nlohmann-json3-dev"
[ "${1:-}" = "--test" ] && PKGS="$PKGS ripgrep hyperfine clang-format lintian desktop-file-utils appstream groff-base
cups cups-client printer-driver-cups-pdf ghostscript poppler-utils emf2svg paps clang libclang-rt-14-dev nginx vsftpd"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
