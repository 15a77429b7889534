#!/usr/bin/env bash
# The main job: sets up a fresh machine, builds (default preset), starts the dev server with the
# login-to-hub scenario on free loopback ports and runs the desktop client headless against it
# until the hub is on screen. Prints the scenes passed and the hub's scene graph; the snapshots go
# to build/default/snapshots/, the logs to build/default/wuxia-client.log and
# build/default/wuxia-devserver.log. Exits with the client's status (0: the hub was reached).
#
# scripts/run.sh tour: the same with the tour scenario, and the client follows the tour's play
# script from the hub through every screen that is built (assets/sample/scenarios/tour.play.json),
# printing each step; one PNG per visited screen goes to build/default/snapshots/tour/. Exits 0
# once every step is done, 3 when a step fails (its screen is in failed-step-N.png).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-main}
case "$mode" in
  main | tour) ;;
  *)
    echo "usage: scripts/run.sh [tour]" >&2
    exit 2
    ;;
esac

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target wuxia-client wuxia-devserver

build=build/default
snapshots=$build/snapshots
scenario=assets/sample/scenarios/login-to-hub.json
if [ "$mode" = tour ]; then
  snapshots=$build/snapshots/tour
  scenario=assets/sample/scenarios/tour.json
fi
rm -rf "$snapshots"

server_out=$build/wuxia-devserver.log
: >"$server_out"
"$build/tools/wuxia-devserver" --scenario "$scenario" \
  --gateway-port 0 --game-port 0 --http-port 0 >"$server_out" 2>&1 &
server_pid=$!
stop_server() {
  if kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT

# The server prints its ports once it listens.
gateway=""
for _ in $(seq 1 100); do
  gateway=$(sed -n 's/^wuxia-devserver: gateway \([^ ,]*\),.*/\1/p' "$server_out")
  [ -n "$gateway" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$gateway" ]; then
  echo "run.sh: the dev server did not start:" >&2
  cat "$server_out" >&2
  exit 1
fi
echo "dev server: gateway $gateway"

status=0
if [ "$mode" = tour ]; then
  "$build/host/wuxia-client" --headless --gateway "$gateway" --max-seconds 120 \
    --play assets/sample/scenarios/tour.play.json --snapshot "$snapshots" \
    2>"$build/wuxia-client.log" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "run.sh: the tour did not finish (status $status); its log is $build/wuxia-client.log" >&2
  fi
  # Requests the tour's screens sent that the scenario has no answer for.
  if grep -q "no rule answers" "$server_out"; then
    echo "run.sh: the tour scenario does not answer:" >&2
    grep "no rule answers" "$server_out" >&2
  fi
  exit "$status"
fi
"$build/host/wuxia-client" --headless --gateway "$gateway" --until-scene MainScene --dump \
  --snapshot "$snapshots" 2>"$build/wuxia-client.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "run.sh: the client did not reach the hub (status $status); its log is $build/wuxia-client.log" >&2
fi
exit "$status"
