#!/usr/bin/env bash
# The extra Debian packages of the fuzz build (fuzz/run.sh): clang and its runtime
# libraries, which hold libFuzzer (libclang-rt-14-dev is only recommended by clang-14).
set -euo pipefail
packages=(clang libclang-rt-14-dev)
bash "$(cd "$(dirname "$0")" && pwd)/apt-install-missing.sh" "${packages[@]}"
