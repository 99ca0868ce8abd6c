#!/usr/bin/env bash
# Configures (once) and builds Vantor into build/ (or $VANTOR_BUILD_DIR), with $VANTOR_JOBS parallel jobs (all cores by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOR_BUILD_DIR:-$root/build}
type=${VANTOR_BUILD_TYPE:-RelWithDebInfo}
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${VANTOR_CMAKE_ARGS:-}
fi
cmake --build "$build" -j "${VANTOR_JOBS:-$(nproc)}"
