# Sourced by the end-to-end sessions: start_service starts the real account service on free
# ports with the data folder $work/service, its log in $work/service.log, and sets service_pid,
# tw and other (its two regions' ports). It needs emulator, service, work and fail() set.
start_service() {
  rm -f "$work/ready"
  "${emulator[@]}" "$service" --data-dir "$work/service" --port-tw 0 --port-other 0 --ready-file "$work/ready" \
    >>"$work/service.log" 2>&1 &
  service_pid=$!
  for _ in $(seq 400); do
    [ -f "$work/ready" ] && break
    kill -0 "$service_pid" 2>/dev/null || fail "the service did not start"
    sleep 0.05
  done
  [ -f "$work/ready" ] || fail "the service did not say it was listening"
  tw=$(awk '$1 == "tw" {print $2}' "$work/ready")
  other=$(awk '$1 == "other" {print $2}' "$work/ready")
}
