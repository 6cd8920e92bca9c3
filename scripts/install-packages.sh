#!/bin/bash
# Installs the Debian packages the build (and with "test", the tests) need;
# asks apt only when one of them is missing.
set -eu
# Qt 6 Widgets: print-monitor's window and the Qt view of the toolkit.
packages=(build-essential cmake pkg-config qt6-base-dev)
# Assimp: the model files the scene reads (print-monitor MODEL).
# Its CMake package links zlib by the path of libz.so, which only zlib1g-dev brings.
packages+=(libassimp-dev zlib1g-dev)
packages+=(libstb-dev)  # stb_image (header only): the images of a model's textures
if [ "${1:-}" = test ]; then
  # GoogleTest, and the programs that read our files in the tests; Google
  # Benchmark and Mesa's off-screen OpenGL for the benchmark (bench/).
  packages+=(libgtest-dev ghostscript hp2xx libreoffice-impress-nogui poppler-utils fonts-dejavu-core
             libbenchmark-dev libosmesa6-dev)
  # The readers of the PDF and SVG files: qpdf checks a PDF's structure
  # (Poppler and Ghostscript draw it), librsvg and a real browser draw SVG,
  # xmllint checks it is well-formed XML.
  packages+=(qpdf librsvg2-bin chromium libxml2-utils)
  # A locale with a decimal comma, to show that files and fields keep ".".
  packages+=(locales)
  # The windows under Xvfb and their pictures; Qt's offscreen tests need the fonts.
  packages+=(xvfb xauth imagemagick)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "${1:-}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  locale-gen >/dev/null
fi
