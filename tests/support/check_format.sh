#!/bin/sh
# Fails when a C or C++ file of the tree differs from what clang-format makes of it.
root=$1
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tests/*.c' 'bench/*.cpp' 'tools/*.cpp' 2>/dev/null)
[ -n "$files" ] || files=$(find src tests bench tools \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -type f)
bad=""
for f in $files; do
  clang-format --style=file "$f" | cmp -s - "$f" || bad="$bad $f"
done
if [ -n "$bad" ]; then
  echo "Not formatted (run clang-format -i on them):"
  for f in $bad; do echo "  $f"; done
  exit 1
fi
exit 0
