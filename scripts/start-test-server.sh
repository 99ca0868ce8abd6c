#!/usr/bin/env bash
# Starts a Firebird server of the tests' own on a free loopback port, with its own configuration, security
# database, lock and temporary folders under $VANTOR_BUILD_DIR/test-server, and writes its name and the SYSDBA
# password it was given to $VANTOR_BUILD_DIR/test-server.env:
#     VANTOR_TEST_SERVER=localhost/PORT   VANTOR_TEST_SERVER_PASSWORD=...
# A server already listening elsewhere (the system's on 3050) is left alone. Does nothing when this build's
# server already runs; scripts/stop-test-server.sh stops it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOR_BUILD_DIR:-$root/build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
here="$build/test-server"
envfile="$build/test-server.env"
pidfile="$here/firebird.pid"

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
running() { [[ -f "$pidfile" ]] && kill -0 "$(cat "$pidfile")" 2>/dev/null; }

if running && [[ -f "$envfile" ]]; then
  exit 0
fi
"$root/scripts/stop-test-server.sh"

fbroot=$(fb_config --confdir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/firebird/3.0)
rm -rf "$here"
mkdir -p "$here/conf" "$here/lock" "$here/tmp"
chmod 700 "$here"
# FIREBIRD (below) is also the root the engine looks in for its character-set module; without it every
# attachment that names a character set outside the engine's own logs a failure to load it.
ln -s "$fbroot/intl" "$here/conf/intl"
# Everything the server and the embedded engine that prepares its security database read: FIREBIRD names the
# folder of firebird.conf and databases.conf, FIREBIRD_LOCK keeps this instance's lock files apart from any
# other Firebird on the machine (two instances sharing one lock folder would corrupt each other's locks).
export FIREBIRD="$here/conf" FIREBIRD_LOCK="$here/lock" FIREBIRD_TMP="$here/tmp" FIREBIRD_MSG="$fbroot"
security="$here/security3.fdb"
cat >"$here/conf/databases.conf" <<CONF
security.db = $security
{
	RemoteAccess = false
}
CONF

# The port line is filled in below, once a free port is found.
writeconf() {
  cat >"$here/conf/firebird.conf" <<CONF
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
ServerMode = Super
SecurityDatabase = $security
TempDirectories = $here/tmp
UdfAccess = None
CONF
}
writeconf 0
password=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
# A fresh database becomes the security database (firebird.conf above names it, so the system's own is never
# touched); Srp adds its tables with the first user. Through the embedded engine SYSDBA needs no password.
isql-fb -q -user SYSDBA <<SQL >/dev/null
create database '$security';
create or alter user SYSDBA password '$password' using plugin Srp;
commit;
SQL

started=
for _ in 1 2 3 4 5 6 7 8 9 10; do
  port=$((20000 + RANDOM % 40000))
  listening "$port" && continue
  writeconf "$port"
  nohup /usr/sbin/firebird >"$here/firebird.out" 2>&1 &
  echo $! >"$pidfile"
  for _ in $(seq 1 100); do
    listening "$port" && break
    running || break
    sleep 0.1
  done
  if running && listening "$port"; then
    started=1
    break
  fi
  "$root/scripts/stop-test-server.sh"
done
[[ -n "$started" ]] || { echo "The tests' Firebird server did not start (see $here/firebird.out)." >&2; exit 1; }

umask 077
printf 'export VANTOR_TEST_SERVER=localhost/%s\nexport VANTOR_TEST_SERVER_PASSWORD=%s\n' "$port" "$password" >"$envfile"
