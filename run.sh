#!/bin/sh
# Sets up, builds and starts Снедарь on the sample collection shipped in data/.
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build --parallel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Run the program under a virtual display:"
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' ./build/app/snedar"
  exit 1
fi
exec ./build/app/snedar "$@"
