#!/bin/sh
# Every benchmark on the generated 13,500-recipe collection (built on first use).
# BUILD names the build folder (default build-test, configured by ./test.sh),
# BIG the collection's folder, RUNS the runs of each whole-process figure.
set -e
here=$(dirname "$0")
for b in store fetch startup catalog search close print update exchange import; do
  echo "=== $b"
  sh "$here/$b.sh"
done
