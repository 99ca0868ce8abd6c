#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (in parallel). Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${VANTOR_BUILD_DIR:-$root/build}
cd "$build"
export QT_QPA_PLATFORM=offscreen
ctest -j "$(nproc)" --output-on-failure --timeout 300 "$@"
