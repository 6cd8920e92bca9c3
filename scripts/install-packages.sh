#!/bin/bash
# Installs the Debian packages the build (and with "test", the tests) need;
# asks apt only when one of them is missing.
set -eu
packages=(build-essential cmake pkg-config)
if [ "${1:-}" = test ]; then
  # GoogleTest, and the programs that read our files in the tests.
  packages+=(libgtest-dev ghostscript hp2xx libreoffice-impress-nogui poppler-utils fonts-dejavu-core)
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
