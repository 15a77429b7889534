#!/usr/bin/env bash
# The main job: sets up a fresh machine, builds (default preset), starts the dev server with the
# login-to-hub scenario on free loopback ports and runs the desktop client headless against it
# until the hub is on screen. Prints the scenes passed and the hub's scene graph; the snapshots go
# to build/default/snapshots/, the logs to build/default/wuxia-client.log and
# build/default/wuxia-devserver.log, the build's lines to build/default/build.log (shown when the
# build fails). Exits with the client's status (0: the hub was reached, 4: the gateway was not).
#
# scripts/run.sh tour: the same with the tour scenario, and the client follows the tour's play
# script from the hub through every screen that is built (assets/sample/scenarios/tour.play.json
# and its parts), printing each step; then a new player walks from the opening story into the
# hub's first guide (newbie.play.json against new-actor.json). One PNG per visited screen goes to
# build/default/snapshots/tour/. Exits 0 once every step of both is done, 3 when a step fails (its
# screen is in failed-step-N.png), 4 when a screen broke one of the checker's rules.
#
# scripts/run.sh tour --answers MODE: the tour against a difficult dev server (refuse, late, early,
# reordered or doubled answers); the new player's walk stays plain.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/run.sh [tour [--answers plain|refuse|late|early|reordered|doubled]]" >&2
  exit 2
}
mode=${1:-main}
answers=plain
case "$mode" in
  main) [ $# -le 1 ] || usage ;;
  tour)
    if [ $# -gt 1 ]; then
      [ $# -eq 3 ] && [ "$2" = --answers ] || usage
      answers=$3
      case "$answers" in
        plain | refuse | late | early | reordered | doubled) ;;
        *) usage ;;
      esac
    fi
    ;;
  *) usage ;;
esac

scripts/setup.sh
build=build/default
# The build's lines go to its log; they are shown only when it fails.
build_log=$build/build.log
mkdir -p "$build"
if ! { cmake --preset default && cmake --build --preset default --target wuxia-client wuxia-devserver; } >"$build_log.new" 2>&1; then
  mv "$build_log.new" "$build_log"
  cat "$build_log" >&2
  echo "run.sh: the build failed; its log is $build_log" >&2
  exit 1
fi
mv "$build_log.new" "$build_log"

server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=""
}
trap stop_server EXIT

# Starts the dev server with scenario $1, logging to $2 (and, with $3, every request and answer to
# $3 under the answer mode $4); sets $gateway once it listens.
start_server() {
  : >"$2"
  local extra=()
  if [ $# -ge 4 ]; then extra=(--log "$3" --answers "$4"); fi
  "$build/tools/wuxia-devserver" --scenario "$1" \
    --gateway-port 0 --game-port 0 --http-port 0 "${extra[@]}" >"$2" 2>&1 &
  server_pid=$!
  gateway=""
  # The server prints its ports once it listens.
  for _ in $(seq 1 100); do
    gateway=$(sed -n 's/^wuxia-devserver: gateway \([^ ,]*\),.*/\1/p' "$2")
    [ -n "$gateway" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$gateway" ]; then
    echo "run.sh: the dev server did not start:" >&2
    cat "$2" >&2
    exit 1
  fi
  echo "dev server: gateway $gateway"
}

# Follows play script $1 against scenario $2 (logs named after $3) under answer mode $4, with the
# checker reading the server's request log; returns the client's status.
play() {
  local server_out=$build/wuxia-devserver-$3.log client_log=$build/wuxia-client-$3.log status=0
  local requests=$build/wuxia-devserver-$3.jsonl
  start_server "$2" "$server_out" "$requests" "$4"
  # The whole tour in one run takes about five minutes and grows with every area of screens.
  "$build/host/wuxia-client" --headless --gateway "$gateway" --max-seconds 600 \
    --play "$1" --snapshot "$snapshots" --server-log "$requests" --answers "$4" \
    --known-breaches host/tour-known-breaches.txt 2>"$client_log" || status=$?
  stop_server
  if [ "$status" -ne 0 ]; then
    echo "run.sh: $1 did not finish (status $status); its log is $client_log" >&2
  fi
  # Requests the screens sent that the scenario has no answer for.
  if grep -q "no rule answers" "$server_out"; then
    echo "run.sh: $2 does not answer:" >&2
    grep "no rule answers" "$server_out" >&2
  fi
  return "$status"
}

if [ "$mode" = tour ]; then
  snapshots=$build/snapshots/tour
  rm -rf "$snapshots"
  status=0
  play assets/sample/scenarios/tour.play.json assets/sample/scenarios/tour.json tour "$answers" || status=$?
  if [ "$status" -eq 0 ]; then
    play assets/sample/scenarios/newbie.play.json assets/sample/scenarios/new-actor.json newbie plain || status=$?
  fi
  exit "$status"
fi

snapshots=$build/snapshots
rm -rf "$snapshots"
start_server assets/sample/scenarios/login-to-hub.json "$build/wuxia-devserver.log"
status=0
"$build/host/wuxia-client" --headless --gateway "$gateway" --until-scene MainScene --dump \
  --snapshot "$snapshots" 2>"$build/wuxia-client.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "run.sh: the client did not reach the hub (status $status); its log is $build/wuxia-client.log" >&2
fi
exit "$status"
