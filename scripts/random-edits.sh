#!/bin/bash
# Long random-edit runs of the monitors under AddressSanitizer and
# UndefinedBehaviorSanitizer: seeded user edits over every open window, the
# settings and every accepted file checked after each event. A failing run is
# shrunk to the shortest sequence of its events that still fails, which is
# printed with what broke.
#
#   bash scripts/random-edits.sh [--format ps|cgm|hpgl|all] [--seed N] [--events N]
#                                [--runs N] [--timeout SECONDS]
#
# Defaults: every format, seed 1, 2000 events, one run. --runs N takes the
# seeds N, N+1, ... in turn. The build goes to build-random-edits (BUILD_DIR
# to choose another).
set -eu
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-random-edits}"
bash scripts/install-packages.sh test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPRINTMONITORS_TESTS=ON \
  -DPRINTMONITORS_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target random-edits >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec "$build/tests/fuzz/random-edits" "$@"
