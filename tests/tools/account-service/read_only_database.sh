#!/usr/bin/env bash
# The service on a SQLite file it can only read: it stops at the start with exit code 1 and
# says why, instead of listening and failing every request. As root, whom no file refuses,
# the service runs as the "nobody" user.
#   read_only_database.sh ACCOUNT_SERVICE
# TEST_EMULATOR, when set, is the command that runs the service (a cross build's emulator).
set -euo pipefail
service=$1
read -ra emulator <<<"${TEST_EMULATOR:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The binary is copied where "nobody" can reach it: the build tree may sit in a private home.
cp "$service" "$work/account-service"
chmod 755 "$work" "$work/account-service"
"${emulator[@]}" "$work/account-service" --data-dir "$work/data" --init >/dev/null
chmod 444 "$work/data/accounts.sqlite3"
run=("${emulator[@]}" "$work/account-service")
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$work/data"
  # The sanitizers' suppressions file may sit where "nobody" cannot read it; the service loads
  # none of the libraries it names.
  run=(runuser -u nobody -- env -u LSAN_OPTIONS "${emulator[@]}" "$work/account-service")
fi

code=0
HOME=$work "${run[@]}" --data-dir "$work/data" --port-tw 0 --port-other 0 >"$work/out" 2>"$work/err" </dev/null || code=$?
if [ "$code" -ne 1 ]; then
  echo "read_only_database: expected exit code 1, got $code" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
fi
if ! grep -q "accounts.sqlite3: it can only be read" "$work/err"; then
  echo "read_only_database: the message does not say why:" >&2
  cat "$work/err" >&2
  exit 1
fi
if grep -q "listening" "$work/out"; then
  echo "read_only_database: the service said it was listening" >&2
  exit 1
fi
