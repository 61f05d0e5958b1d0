#!/bin/sh
# Fails when a core folder includes a Qt header.
src=$1
hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Z][A-Za-z]*|Qt[A-Za-z]*/)' "$src" \
  --include='*.h' --include='*.cpp' | grep -vE "^$src/(ui|main\.cpp)" || true)
if [ -n "$hits" ]; then
  echo "Qt headers in core code:"; echo "$hits"; exit 1
fi
exit 0
