#!/usr/bin/env bash
# Starts the Firebird server on loopback for the server tests and writes the SYSDBA password it was given to
# $VANTOR_BUILD_DIR/test-server.env (sourced by .ci/run). Does nothing when that server already runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOR_BUILD_DIR:-$root/build}
envfile="$build/test-server.env"
mkdir -p "$build"
listening() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
if listening && [[ -f "$envfile" ]]; then
  exit 0
fi
if listening; then
  echo "A Firebird server already listens on 127.0.0.1:3050 with a password this script does not know." >&2
  echo "Set VANTOR_TEST_SERVER_PASSWORD yourself to run the server tests against it." >&2
  exit 1
fi
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
tmpdb=$(mktemp -u /tmp/vantor-sec-XXXXXX.fdb)
# Through the embedded engine this sets the password in the server's security database.
isql-fb -q -user SYSDBA <<SQL >/dev/null
create database '$tmpdb';
create or alter user SYSDBA password '$password';
commit;
drop database;
SQL
nohup /usr/sbin/firebird >/dev/null 2>&1 &
for _ in $(seq 1 100); do
  listening && break
  sleep 0.1
done
listening || { echo "The Firebird server did not start." >&2; exit 1; }
umask 077
printf 'export VANTOR_TEST_SERVER=localhost\nexport VANTOR_TEST_SERVER_PASSWORD=%s\n' "$password" >"$envfile"
