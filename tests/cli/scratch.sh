# Sourced by the CLI tests: cli is the program ($1), app a scratch application
# folder removed at the exit, read-only parts and all.
cli=$1
app=$(mktemp -d)
trap 'chmod -R u+w "$app"; rm -rf "$app"' EXIT
# UTF-8 lines written as real data are: Windows-1251, CR LF.
w() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1251; }
text() { iconv -f WINDOWS-1251 -t UTF-8 < "$1"; }
fail() { echo "FAIL: $*"; exit 1; }
run() { "$cli" --app "$app" "$@"; }
