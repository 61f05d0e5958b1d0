#!/bin/sh
# Sets up, builds with the tests and runs every test; non-zero on any failure.
set -e
cd "$(dirname "$0")"
./scripts/install-deps.sh --test
cmake --preset test >/dev/null
cmake --build build-test --parallel
cd build-test
ctest --output-on-failure --parallel "$(nproc)" "$@"
