#!/usr/bin/env bash
# Configures the sanitizer build in DIR (default build-asan): clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage, so that one compile serves both the
# tests under the sanitizers (./test.sh --sanitize) and the fuzz targets (fuzz/run.sh).
# Optimised a little (-O1), as the tests run several times faster so than at -O0; line
# tables are all the sanitizers' stack traces need. No benchmarks. Installs clang if missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-fuzz-debian.sh
cmake -S . -B "${1:-build-asan}" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPETAL_FUZZ=ON -DPETAL_BENCHMARKS=OFF > /dev/null
