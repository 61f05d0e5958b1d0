#!/bin/sh
# Fails when a core folder includes a Qt header.
src=$1
hits=""
for d in common recipes search userdata printing reference update exchange app cooking import; do
  [ -d "$src/$d" ] || continue
  h=$(grep -rnE '#\s*include\s*[<"](Q[A-Z][A-Za-z]*|Qt[A-Za-z]*/)' "$src/$d" --include='*.h' --include='*.cpp' || true)
  [ -n "$h" ] && hits="$hits$h
"
done
if [ -n "$hits" ]; then
  echo "Qt headers in core code:"; echo "$hits"; exit 1
fi
exit 0
