#!/usr/bin/env bash
# Builds the web version into build-web/site: the page, petalway.js/.wasm and the packed
# data. Sets up what is missing first (tools/web/setup-debian.sh), builds the third-party
# libraries once (tools/web/build-thirdparty.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
bash tools/web/setup-debian.sh
bash tools/web/build-thirdparty.sh
# Debian's emscripten runs its JavaScript tools with the node on the path, which may not be
# Debian's own: show it Debian's node modules (acorn).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the tree, so that another clone (CI's) finds the same objects.
  export CCACHE_BASEDIR="$root"
fi
bash tools/web/subset-fonts.sh
# -O2: as fast as -O3 here, and quicker to build.
emcmake cmake -S tools/web/wasm -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DPETAL_THIRDPARTY="$root/build-web/thirdparty/prefix" -DPETAL_WEB_FONTS="$root/build-web/fonts" \
  "${launcher[@]}" > /dev/null
cmake --build build-web/game --target petalway compat_tests -j "${PETAL_WEB_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
site=build-web/site
mkdir -p "$site"
cp tools/web/site/index.html tools/web/site/webshell.js "$site/"
cp build-web/game/petalway.js build-web/game/petalway.wasm build-web/game/petalway.data "$site/"
echo "web build: $site"
