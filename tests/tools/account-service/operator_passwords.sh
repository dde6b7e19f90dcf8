#!/usr/bin/env bash
# The operator's passwords are never printed: the first start makes the demo account and says
# how to give it a password; a password is taken from standard input or typed on a terminal,
# and without either the service refuses and says why.
#   operator_passwords.sh ACCOUNT_SERVICE
# TEST_EMULATOR, when set, is the command that runs the service (a cross build's emulator).
set -euo pipefail
service=$1
read -ra emulator <<<"${TEST_EMULATOR:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { HOME=$work "${emulator[@]}" "$service" --data-dir "$work/data" "$@"; }
fail() {
  echo "operator_passwords: $1" >&2
  cat "$work/out" "$work/err" >&2
  exit 1
}

run --init >"$work/out" 2>"$work/err" </dev/null
grep -q 'made the demo account "demo": give it a password with account-service --set-password demo' "$work/out" ||
  fail "the first start does not say how to give the demo account a password"
grep -qi 'password "' "$work/out" && fail "the first start printed a password"

for task in "--set-password demo" "--add-account kim"; do
  code=0
  # shellcheck disable=SC2086
  run $task >"$work/out" 2>"$work/err" </dev/null || code=$?
  [ "$code" -eq 2 ] || fail "$task without a terminal: expected exit code 2, got $code"
  grep -q "no terminal to ask the password on: give it on standard input with --password-stdin" "$work/err" ||
    fail "$task without a terminal does not say why"
done

printf 'chosen-1\n' | run --set-password demo --password-stdin >"$work/out" 2>"$work/err"
grep -q 'account "demo" saved' "$work/out" || fail "the password given on standard input was not saved"
grep -q 'chosen-1' "$work/out" "$work/err" && fail "the password was printed"
exit 0
