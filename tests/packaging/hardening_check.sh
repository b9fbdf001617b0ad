#!/usr/bin/env bash
# The programs as built carry the distribution's hardening: PIE, a stack
# protector, fortified calls, RELRO with BIND_NOW. hardening-check's
# control-flow test is left out: it wants IBT and SHSTK marks, which no
# program built on bookworm can carry, its own crt1.o, crti.o and crtn.o
# lacking them.
# Usage: hardening_check.sh PROGRAM...
set -euo pipefail
if ! command -v hardening-check >/dev/null; then
  [ -n "${INTERSECT3D_NO_SKIPS:-}" ] && { echo "FAIL: hardening-check is not installed (Debian package devscripts)" >&2; exit 1; }
  echo "SKIPPED: hardening-check is not installed (Debian package devscripts)"
  exit 0
fi
hardening-check --nocfprotection "$@"
