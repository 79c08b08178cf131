#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only what is missing).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  nlohmann-json3-dev libstb-dev libfreetype-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-ipafont-gothic xvfb xauth
  libgl1-mesa-dri libegl-mesa0 libegl1)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
