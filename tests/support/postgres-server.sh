#!/usr/bin/env bash
# A private PostgreSQL server for the tests, in DIR, listening only on a unix socket in DIR:
#   postgres-server.sh start DIR    (a server left from an earlier run is stopped first)
#   postgres-server.sh stop DIR     (stops it and removes DIR)
# Its superuser is "postgres", trusted on that socket; as root the server runs as the
# "postgres" user, which PostgreSQL refuses to run as root. tests/CMakeLists.txt starts it as
# the "postgres" test fixture.
set -euo pipefail
action=$1
dir=$2

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "postgres-server: PostgreSQL is not installed; bash scripts/deps installs it" >&2
  exit 1
fi
as=()
[ "$(id -u)" -eq 0 ] && as=(runuser -u postgres --)

stop() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}

case "$action" in
start)
  stop
  mkdir -m 700 "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  if ! "${as[@]}" "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    exit 1
  fi
  # Durability is no concern of a test database; many tests at once each open a few connections.
  if ! "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses= -c fsync=off -c synchronous_commit=off -c max_connections=400" start >/dev/null; then
    cat "$dir/server.log" >&2
    exit 1
  fi
  ;;
stop) stop ;;
*)
  echo "usage: postgres-server.sh start|stop DIR" >&2
  exit 2
  ;;
esac
