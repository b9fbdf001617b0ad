#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, which goes when the
# command ends; the command's status is this script's. Xvfb picks a free
# display itself (-displayfd), so that servers started at the same moment
# never take the same number, as two `xvfb-run -a` can; a random cookie
# keeps other users' clients out, as xvfb-run's does. -noreset: the server
# keeps its state (root properties, X resources) when its last client leaves;
# by default it starts over then, and closes the connection of a client that
# came in that moment, before its handshake was answered: under load "cannot
# open display" for a program or openbox.
# Usage: own_x_server.sh "XVFB-ARGUMENTS" COMMAND [ARGUMENT...]
set -euo pipefail
server_args=$1
shift

dir=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

cookie=$(mcookie)
: >"$dir/auth"
# The server takes every cookie in its file, whatever display it is listed for.
xauth -f "$dir/auth" -q add :0 . "$cookie"
# shellcheck disable=SC2086  # the server's arguments are words
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$dir/auth" $server_args 3>"$dir/display" 2>"$dir/log" &
server=$!
# The number comes, with a newline, once the server takes connections.
for _ in $(seq 400); do
  [ -s "$dir/display" ] && [ -z "$(tail -c 1 "$dir/display")" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$dir/log" >&2
    echo "own_x_server.sh: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.05
done
display=$(head -n 1 "$dir/display")
if [ -z "$display" ]; then
  echo "own_x_server.sh: Xvfb gave no display within 20 seconds" >&2
  exit 1
fi
xauth -f "$dir/auth" -q add ":$display" . "$cookie"

status=0
DISPLAY=:$display XAUTHORITY=$dir/auth "$@" || status=$?
exit "$status"
