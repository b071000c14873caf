#!/usr/bin/env bash
# Installs the Debian packages the suite builds with, when they are missing.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-dev pkg-config
      qtbase5-dev qtbase5-dev-tools libqt5xml5
      libsimpleini-dev libcli11-dev libbackward-cpp-dev libdw-dev
      googletest libgtest-dev libgmock-dev libbenchmark-dev locales ccache lld
      xvfb xauth xdotool fonts-dejavu-core fonts-liberation2
      python3 python3-dev libpython3.11-dev
      libeigen3-dev libfftw3-dev libpng-dev
      gsoap libgsoap-dev libssl-dev libxml2-dev iputils-ping iproute2
      python3-serial python3-zeep python3-requests python3-lxml)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
