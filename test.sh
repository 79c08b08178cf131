#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs the tests.
#   ./test.sh              release build with debug info, in build/
#   ./test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer (clang), in build-asan/;
#                          the same build holds the fuzz targets (fuzz/run.sh)
#   ./test.sh --web        the web build in headless Chromium (tools/web/test.sh), in build-web/
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  exec bash tools/web/test.sh
fi
bash tools/setup-debian.sh
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  bash tools/configure-sanitize.sh "$dir"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
export MESA_SHADER_CACHE_DIR="${MESA_SHADER_CACHE_DIR:-$(mktemp -d)}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
cmake --build "$dir"
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
