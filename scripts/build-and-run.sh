#!/bin/bash
# Builds the library and print-monitor, then writes a drawing of the built-in
# scene with each monitor (PostScript, CGM, HPGL) and shows the settings.
set -eu
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
for format in cgm hpgl; do
  ./build/apps/print-monitor/print-monitor --batch --output build/drawing.$format
done
./build/apps/print-monitor/print-monitor --batch --output build/drawing.ps --show-settings
