#!/usr/bin/env bash
# Stops the Firebird server that scripts/start-test-server.sh started for this build (and no other).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOR_BUILD_DIR:-$root/build}
pidfile="$build/test-server/firebird.pid"
rm -f "$build/test-server.env"
[[ -f "$pidfile" ]] || exit 0
pid=$(cat "$pidfile")
rm -f "$pidfile"
# Only a process that still is that server: the number may have been reused since.
if [[ "$(readlink "/proc/$pid/exe" 2>/dev/null)" == /usr/sbin/firebird ]]; then
  kill "$pid"
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
fi
