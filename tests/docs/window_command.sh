#!/usr/bin/env bash
# A page's command that opens a window, on the X server own_x_server.sh gave:
# it must map WINDOWS windows within 20 s, keep running and say nothing.
# Usage: window_command.sh WINDOWS COMMAND
set -euo pipefail
want=$1 command=$2
log=$(mktemp)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -f "$log"
}
trap cleanup EXIT
# exec: the pid is the program's, whose windows xdotool finds by it.
bash -c "exec $command" >"$log" 2>&1 &
pid=$!
count=0
for _ in $(seq 400); do
  kill -0 "$pid" 2>/dev/null || { echo "it ended: $(cat "$log")"; exit 1; }
  count=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l || true)
  [ "$count" -ge "$want" ] && break
  sleep 0.05
done
[ "$count" -ge "$want" ] || { echo "$count of $want windows after 20 s"; exit 1; }
[ -s "$log" ] && { echo "it printed: $(cat "$log")"; exit 1; }
exit 0
