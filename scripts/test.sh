#!/usr/bin/env bash
# Sets up a fresh machine, builds and runs every test, both on every core (from a fresh clone about
# eight minutes on 15 cores, most of it the build).
# Usage: scripts/test.sh [default|asan|tsan]   (default: the plain debug build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}

scripts/setup.sh
cmake --preset "$preset" -DWUXIA_WERROR=ON >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" --timeout 300
