#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only what is missing).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  nlohmann-json3-dev libstb-dev libfreetype-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-ipafont-gothic xvfb xauth
  libgl1-mesa-dri libegl-mesa0 libegl1)
bash "$(cd "$(dirname "$0")" && pwd)/apt-install-missing.sh" "${packages[@]}"
