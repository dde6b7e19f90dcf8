#!/usr/bin/env bash
# One end-to-end account session: the real account service on free ports with a fresh data
# folder, and the game started headless against it, one scripted start after another.
#   account_session.sh GAME SERVICE SCRIPTS WORK SESSION
# SESSION names one of the sessions below. Every run's log is kept in WORK. TEST_EMULATOR,
# when set, is the command that runs the game and the service (a cross build's emulator).
set -euo pipefail
game=$1 service=$2 scripts=$3 work=$4 session=$5
read -ra emulator <<<"${TEST_EMULATOR:-}"

rm -rf "$work"
mkdir -p "$work"
service_pid="" tw="" other=""
demo_password="demo-pass-2026"
source "$(dirname "$0")/../start_service.sh"

fail() {
  echo "account session '$session': $*" >&2
  [ -f "$work/service.log" ] && { echo "--- service log" >&2; cat "$work/service.log" >&2; }
  exit 1
}

stop_service() {
  [ -n "$service_pid" ] || return 0
  kill "$service_pid" 2>/dev/null || true
  wait "$service_pid" 2>/dev/null || true
  service_pid=""
}
trap stop_service EXIT

# start DEVICE SCRIPT: one start of the game with DEVICE's data folder, running SCRIPT.
run=0
start() {
  local device=$1 script=$2
  run=$((run + 1))
  local log="$work/$run-$device-${script%.script}.log"
  "${emulator[@]}" "$game" --headless --data-dir "$work/$device" --seed 1 --account-ca "$work/service/ca.pem" \
    --account-url-tw "https://localhost:$tw" --account-url-other "https://localhost:$other" \
    --script "$scripts/$script" >"$log" 2>&1 || { cat "$log" >&2; fail "run $run ($device, $script) failed"; }
}

requests() { grep -c "$1" "$work/service.log" || true; }

start_service
printf '%s\n' "$demo_password" | "${emulator[@]}" "$service" --data-dir "$work/service" --set-password demo --password-stdin >/dev/null

case "$session" in
  sign-in)
    start device fresh_install_login.script     # no session yet: the login page; a wrong password; the demo account
    start device start_menu.script              # the token check goes straight to the menu
    start device sign_out.script                # the menu's sign-out leads to the login page
    start device start_login.script             # and so does the next start
    ;;
  offline)
    start device fresh_install_login.script
    stop_service
    start device start_menu.script              # the service is gone: signed in before, so on to the menu
    start device sign_out_no_network.script     # signing out needs the service: said so, still signed in
    start device offline_expiry.script          # 181 days without network: signed out
    start device start_login.script             # the next start does not let it through
    start device login_no_network.script        # a login without the service says so and offers a retry
    ;;
  second-device)
    start first fresh_install_login.script
    start second second_device_login.script
    start first start_taken_over.script         # the first device's next start is told
    ;;
  registration)
    start device registration_bad_date.script
    [ "$(requests /index.php/api/regAcc)" -eq 0 ] || fail "a bad birth date was sent"
    start device registration.script
    [ "$(requests '/index.php/api/regAcc.*-> code 100')" -eq 1 ] || fail "the registration was not stored"
    ;;
  *) fail "no such session" ;;
esac
echo "account session '$session' passed ($run starts)"
