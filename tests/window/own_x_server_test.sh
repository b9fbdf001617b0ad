#!/usr/bin/env bash
# The tests' own X server keeps going when its last client leaves. One that
# starts over then closes the connection of a client that came at that very
# moment, before answering its handshake: under load a program or openbox
# could not open the display. So a root property set by a client that left
# is still there for the next, and of pairs of clients that come and go at
# once, every one is taken.
# Usage: own_x_server_test.sh [ROUNDS]   (on an X server of its own)
set -euo pipefail
if [ -z "${OWN_X_SERVER_TEST:-}" ]; then
  export OWN_X_SERVER_TEST=1
  exec "$(dirname "$0")/../../scripts/own_x_server.sh" "-screen 0 640x480x24" "$0" "$@"
fi
rounds=${1:-200}
fail() { echo "FAIL: $*" >&2; exit 1; }

xprop -root -f _INTERSECT3D_KEPT 8s -set _INTERSECT3D_KEPT kept
# Time for the server to see its only client go.
sleep 0.5
got=$(xprop -root _INTERSECT3D_KEPT 2>&1 || true)
[ "$got" = '_INTERSECT3D_KEPT(STRING) = "kept"' ] ||
  fail "the server started over when its last client left: $got"

refused=0
for _ in $(seq "$rounds"); do
  xprop -root _NONE >/dev/null 2>&1 &
  other=$!
  xprop -root _NONE >/dev/null 2>&1 || refused=$((refused + 1))
  wait "$other" || refused=$((refused + 1))
done
[ "$refused" -eq 0 ] || fail "$refused of $((2 * rounds)) clients that came as others left were refused"
echo "own X server: kept its state, took $((2 * rounds)) clients coming and going"
