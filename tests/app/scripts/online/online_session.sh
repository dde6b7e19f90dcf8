#!/usr/bin/env bash
# Online matches end to end: the real account service on free ports with a fresh data folder,
# two accounts signed in on two devices' data folders, and two game processes started headless
# at once that play one match through the service.
#   online_session.sh GAME SERVICE SCRIPTS WORK SESSION
# SESSION names one of the sessions below. Every run's log is kept in WORK. TEST_EMULATOR,
# when set, is the command that runs the game and the service (a cross build's emulator).
set -euo pipefail
game=$1 service=$2 scripts=$3 work=$4 session=$5
read -ra emulator <<<"${TEST_EMULATOR:-}"

rm -rf "$work"
mkdir -p "$work"
service_pid="" tw="" other=""
pids=()
source "$(dirname "$0")/../start_service.sh"

fail() {
  echo "online session '$session': $*" >&2
  for f in "$work"/*.log; do echo "--- $f" >&2; tail -40 "$f" >&2; done
  exit 1
}

# pids holds only the games not yet waited for: once waited for, a number is free for any new
# process of the machine, and killing it again could end another test's service or game.
stop_all() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [ -n "$service_pid" ] && { kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; }
  return 0
}
trap stop_all EXIT

start_service
for account in host guest third; do
  printf 'pass-%s\n' "$account" | "${emulator[@]}" "$service" --data-dir "$work/service" --add-account "$account" --password-stdin >/dev/null
done

# game DEVICE SCRIPT [LOG]: starts the game with DEVICE's data folder and device id on SCRIPT,
# in the background, with the options in window (a screen size) when set.
window=()
game() {
  local device=$1 script=$2 log=${3:-$2}
  local run="$work/run-${log%.script}.script"
  { echo "set-device-id $device-device"; cat "$work/$script"; } >"$run"
  "${emulator[@]}" "$game" --headless "${window[@]}" --data-dir "$work/$device" --seed 1 --account-ca "$work/service/ca.pem" \
    --account-url-tw "https://localhost:$tw" --account-url-other "https://localhost:$other" \
    --script "$run" >"$work/${log%.script}.log" 2>&1 &
  last_pid=$!
  pids+=("$last_pid")
}
# reap PID: waits for the game PID and forgets it; its exit code is in reaped_code.
reap() {
  reaped_code=0
  wait "$1" || reaped_code=$?
  local left=() p
  for p in "${pids[@]}"; do [ "$p" = "$1" ] || left+=("$p"); done
  pids=("${left[@]}")
}
# passes PID WHAT: the process ends with exit 0.
passes() { reap "$1"; [ "$reaped_code" -eq 0 ] || fail "$2 failed"; }
# refused PID LOG TEXT: the process ends with exit 1, its log saying TEXT.
refused() {
  reap "$1"
  local code=$reaped_code
  [ "$code" -eq 1 ] || fail "${2%.log} ended with $code, not refused"
  grep -qF "$3" "$work/$2" || fail "${2%.log} does not say: $3"
}

# Each script is written into WORK with the code file's path filled in.
for f in "$scripts"/*.script; do sed "s|@WORK@|$work|g" "$f" >"$work/$(basename "$f")"; done
for account in host guest third; do
  { cat "$work/sign_in.script"
    echo "type Canvas/AccountRow/Field $account"
    echo "type Canvas/PasswordRow/Field pass-$account"
    echo "tap LoginBtn"; echo "wait 0.1"; echo "wait-answers"; echo "wait 0.2"; echo "expect Scene.id == Menu"
  } >"$work/sign_in_$account.script"
  game "$account" "sign_in_$account.script"
  passes "$last_pid" "signing in $account"
done

# host_waits LOG: the host's table stands waiting for the guest (at most a minute).
host_waits() {
  for _ in $(seq 1200); do grep -q "online: Waiting for the other player" "$work/$1" 2>/dev/null && return 0; sleep 0.05; done
  fail "the host never waited for the guest"
}

# the last line saying how the match ended, and the replays of a device
result() { grep -E "is the winner|We have a Draw" "$work/$1.log" | tail -1; }
replays_reproduce() {
  local device=$1 n=0
  for r in "$work/$device"/replays/match-*.replay; do
    [ -f "$r" ] || continue
    "${emulator[@]}" "$game" --headless --replay "$r" >"$work/replay-$device-$n.log" 2>&1 || fail "$device's replay $r did not reproduce"
    n=$((n + 1))
  done
  [ "$n" -ge 1 ] || fail "$device kept no replay"
}

case "$session" in
  match | sizes | crazy)
    # sizes: the guest's screen is smaller than the host's; its flicks land the same on both.
    # crazy: both sides flick at the same frame on the crazy table, each on its own units.
    kind=match
    [ "$session" = crazy ] && kind=crazy
    game host "host_$kind.script"; host=$last_pid
    [ "$session" = sizes ] && window=(--window 1280x720)
    game guest "guest_$kind.script"; guest=$last_pid
    window=()
    passes "$host" "the host's $kind"
    passes "$guest" "the guest's $kind"
    [ -n "$(result "host_$kind")" ] || fail "the host's match has no result"
    [ "$(result "host_$kind")" = "$(result "guest_$kind")" ] || fail "the results differ: $(result "host_$kind") / $(result "guest_$kind")"
    grep -q "no longer agree" "$work"/*_"$kind".log && fail "the tables went apart"
    replays_reproduce host
    replays_reproduce guest
    ;;
  rejoin | crazy-rejoin)
    # crazy-rejoin: on the crazy table, the guest stopping once its script has flicked
    kind=match dropping=guest_dropping.script
    if [ "$session" = crazy-rejoin ]; then
      kind=crazy dropping=guest_crazy_dropping.script
      { sed '/^online finish/,$d' "$work/guest_crazy.script"; echo "wait 5"; echo "online join-file $work/never 300"; } >"$work/$dropping"
    fi
    game host "host_$kind.script"; host=$last_pid
    game guest "$dropping" guest_first; guest=$last_pid
    host_waits "host_$kind.log"
    kill -9 "$guest"; reap "$guest"
    sleep 2
    game guest guest_rejoin.script; guest=$last_pid
    passes "$host" "the host's match"
    passes "$guest" "the guest's match after it came back"
    grep -q "joined match .* again" "$work/guest_rejoin.log" || fail "the guest did not come back to its match"
    [ -n "$(result "host_$kind")" ] || fail "the host's match has no result"
    [ "$(result "host_$kind")" = "$(result guest_rejoin)" ] || fail "the results differ: $(result "host_$kind") / $(result guest_rejoin)"
    ;;
  abandon)
    game host host_abandoned.script; host=$last_pid
    game guest guest_dropping.script guest_gone; guest=$last_pid
    host_waits host_abandoned.log
    kill -9 "$guest"; reap "$guest"
    passes "$host" "the host's abandoned match"
    ;;
  refusals)
    game host host_refusals.script; host=$last_pid
    game guest guest_refusals.script; refused "$last_pid" guest_refusals.log "online join: no match has that code"
    game guest guest_refusals_join.script; passes "$last_pid" "the guest's join"
    game third third_refusals.script; refused "$last_pid" third_refusals.log "online join-file: that match has its two players"
    passes "$host" "the host's match"
    game nobody nobody_refusals.script; refused "$last_pid" nobody_refusals.log "online create: sign in first"
    ;;
  setup-page)
    game host host_setup_page.script; host=$last_pid
    for _ in $(seq 600); do [ -s "$work/code" ] && break; sleep 0.05; done
    [ -s "$work/code" ] || fail "the host made no match"
    sed "s|@CODE@|$(cat "$work/code")|" "$work/guest_setup_page.script" >"$work/guest_setup_page_coded.script"
    game guest guest_setup_page_coded.script; guest=$last_pid
    passes "$guest" "the guest's match through the set-up screen"
    passes "$host" "the host's match"
    [ "$(result host_setup_page)" = "$(result guest_setup_page_coded)" ] || fail "the results differ"
    ;;
  crazy-page)
    # both devices go through their set-up screen's crazy layout; the guest types the code the
    # host's page shows (and logs)
    game host host_crazy_page.script; host=$last_pid
    for _ in $(seq 600); do grep -q "online: match .* made" "$work/host_crazy_page.log" 2>/dev/null && break; sleep 0.05; done
    code=$(sed -n 's/^online: match \([A-Z0-9]*\) made.*/\1/p' "$work/host_crazy_page.log")
    [ -n "$code" ] || fail "the host's page made no match"
    sed "s|@CODE@|$code|" "$work/guest_crazy_page.script" >"$work/guest_crazy_page_coded.script"
    game guest guest_crazy_page_coded.script guest_crazy_page.script; guest=$last_pid
    passes "$guest" "the guest's crazy match through its set-up screen"
    passes "$host" "the host's crazy match through its set-up screen"
    [ -n "$(result host_crazy_page)" ] || fail "the host's match has no result"
    [ "$(result host_crazy_page)" = "$(result guest_crazy_page)" ] || fail "the results differ"
    ;;
  leave-host | leave-guest)
    # one side leaves through its pause page; both tables go to the menu, each script checks
    # what its player reads, and both keep replays that play again as recorded
    if [ "$session" = leave-host ]; then
      game host host_leaves.script; host=$last_pid
      game guest guest_left.script; guest=$last_pid
    else
      game host host_left.script; host=$last_pid
      game guest guest_leaves.script; guest=$last_pid
    fi
    passes "$host" "the host's match"
    passes "$guest" "the guest's match"
    replays_reproduce host
    replays_reproduce guest
    ;;
  buttons)
    game host host_buttons.script; host=$last_pid
    game guest guest_buttons.script; guest=$last_pid
    passes "$host" "the host's match"
    passes "$guest" "the guest's match"
    [ "$(result host_buttons)" = "$(result guest_buttons)" ] || fail "the results differ"
    grep -q "no longer agree" "$work"/*_buttons.log && fail "the tables went apart"
    replays_reproduce host
    replays_reproduce guest
    ;;
  mismatch)
    game host host_mismatch.script; host=$last_pid
    game guest guest_mismatch.script; guest=$last_pid
    passes "$host" "the host's mismatch"
    passes "$guest" "the guest's mismatch"
    ;;
  *) fail "no such session" ;;
esac
echo "online session '$session' passed"
