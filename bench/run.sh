#!/bin/sh
# Every benchmark on the generated collections of 13,500 recipes (10 volumes)
# and of 135,000 (40 volumes), each built on first use. BUILD names the build
# folder (default build-test, configured by ./test.sh), RUNS the runs of each
# whole-process figure; SIZES=13500 keeps to the smaller collection.
set -e
here=$(dirname "$0")
for size in ${SIZES:-13500 135000}; do
  volumes=10
  [ "$size" = 13500 ] || volumes=$((size / 3375))
  for b in store fetch startup catalog quick search close print update update_script publish exchange cooking import; do
    echo "=== $b, $size recipes"
    RECIPES=$size VOLUMES=$volumes sh "$here/$b.sh"
  done
done
