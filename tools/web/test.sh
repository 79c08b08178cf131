#!/usr/bin/env bash
# The web build's tests: sets up what is missing, builds the page (and the desktop launcher,
# whose headless bot the page's bot must agree with), runs the compatibility headers' checks
# under node, then tools/web/tests/ in one headless Chromium with node's test runner.
# Screenshots go to build-web/shots/.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/web/build.sh
if [ ! -x build/launcher/petalway ]; then
  bash tools/setup-debian.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build build --target petalway -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" > /dev/null
node build-web/game/compat_tests.js
node --test --test-concurrency=1 tools/web/tests/
