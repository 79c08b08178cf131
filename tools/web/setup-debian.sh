#!/usr/bin/env bash
# Installs what the web build and its browser tests need on a fresh Debian machine (only what
# is missing): emscripten, Chromium, dpkg-dev for the source packages, and puppeteer-core
# from npm into build-web/node_modules (the browser is Debian's, never downloaded).
set -euo pipefail
cd "$(dirname "$0")/../.."
packages=(emscripten chromium dpkg-dev cmake ninja-build nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev fonts-dejavu-core fonttools python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v node > /dev/null || missing+=(nodejs)
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# puppeteer-core, at the version package-lock.json pins, beside the build.
mkdir -p build-web/npm
cp tools/web/package.json tools/web/package-lock.json build-web/npm/
if ! cmp -s tools/web/package-lock.json build-web/npm/node_modules/.package-lock.json.copy 2>/dev/null; then
  (cd build-web/npm && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp tools/web/package-lock.json build-web/npm/node_modules/.package-lock.json.copy
fi
