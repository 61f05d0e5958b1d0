#!/bin/sh
# The program of the package, unpacked into a temporary root, started on the
# offscreen platform: it makes the user's folder and shows the main window.
# A probe plugin (WindowProbe.cpp) notes the windows and closes them.
# usage: package_program_test.sh WORK_DIR DEB_NAME PROBE_PLUGIN_DIR
set -eu
work=$1 deb=$2 plugins=$3
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
dpkg-deb -x "$work/$deb" "$t/root"
mkdir -m 700 "$t/home" "$t/run"
export QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=snedarprobe
export XDG_RUNTIME_DIR="$t/run" HOME="$t/home" SNEDAR_PROBE_LOG="$t/log" SNEDAR_PROBE_SHOT="$work/main-window.png"
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY
fail() { echo "FAIL: $*"; cat "$t/log" 2>/dev/null; exit 1; }
app=$HOME/.local/share/snedar

rm -f "$work/main-window.png"
rc=0
timeout 60 "$t/root/usr/bin/snedar" || rc=$?
[ "$rc" -eq 0 ] || fail "the program ended with $rc"
grep -q '^started' "$t/log" || fail "the probe was not loaded"
grep -q '^shown SplashWindow' "$t/log" || fail "no splash"
grep -q '^shown MainWindow "Снедарь"' "$t/log" || fail "no main window"
grep -q '^grabbed yes' "$t/log" || fail "the main window could not be grabbed"
grep -q '^message Если Вы провели установку' "$t/log" || fail "no first-run message"
[ -f "$app/snedar.ini" ] || fail "closing did not write $app/snedar.ini"
cat "$t/log"

# No HOME: one message box naming the path, and no window of the program.
rm -f "$t/log"
rc=0
env -u HOME timeout 60 "$t/root/usr/bin/snedar" || rc=$?
[ "$rc" -eq 1 ] || fail "without HOME the program ended with $rc"
grep -q '^message Не удаётся создать папку программы.*\$HOME/.local/share/snedar' "$t/log" || fail "no message naming the path"
grep -v '^started\|^message\|^shown QMessageBox' "$t/log" && fail "a window showed before the folder was ready"
echo "ok"
