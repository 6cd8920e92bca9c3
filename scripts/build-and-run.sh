#!/bin/bash
# Builds the library and print-monitor, then writes a drawing of the built-in
# scene with the HPGL monitor and shows its settings.
set -eu
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
./build/apps/print-monitor/print-monitor --format hpgl --output build/drawing.hpgl --show-settings
