#!/usr/bin/env bash
# Installs what the web build and its browser tests need on a fresh Debian machine (only what
# is missing): emscripten, Chromium, dpkg-dev for the source packages, and puppeteer-core
# from npm into build-web/node_modules (the browser is Debian's, never downloaded).
set -euo pipefail
cd "$(dirname "$0")/../.."
packages=(emscripten chromium dpkg-dev cmake ninja-build nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev fonts-dejavu-core fonttools python3)
extra=()
command -v node > /dev/null || extra+=(nodejs)
command -v npm > /dev/null || extra+=(npm)
bash tools/apt-install-missing.sh "${packages[@]}" "${extra[@]}"
# puppeteer-core, at the version package-lock.json pins, beside the build.
mkdir -p build-web/npm
cp tools/web/package.json tools/web/package-lock.json build-web/npm/
if ! cmp -s tools/web/package-lock.json build-web/npm/node_modules/.package-lock.json.copy 2>/dev/null; then
  (cd build-web/npm && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp tools/web/package-lock.json build-web/npm/node_modules/.package-lock.json.copy
fi
