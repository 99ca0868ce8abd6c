#!/usr/bin/env bash
# Installs what is missing, builds, creates the embedded default database beside the program when it is
# missing (and names it in vantor.ini), and starts Vantor. Extra arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
bin=${VANTOR_BUILD_DIR:-$root/build}/bin
"$bin/vantor" --init-default-database
exec "$bin/vantor" "$@"
