#!/bin/bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test, the readers of our files among them.
set -eu
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh test
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DPRINTMONITORS_TESTS=ON -DPRINTMONITORS_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
ctest --test-dir build-test --output-on-failure -j"$(nproc)"
