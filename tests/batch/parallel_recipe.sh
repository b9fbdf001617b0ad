#!/usr/bin/env bash
# docs/many-machines.md's recipe, run for real: GNU parallel cuts one
# input into chunks (--pipe --keep-order) and answers them through ssh on
# hosts named with -S; in every format, standard output must be that of one
# plain run, byte for byte. The hosts are this machine itself, then two names
# through a private ssh program of the test (what ssh and sshd do with a
# command, here: parallel's remote worker and its chunks through it), then the
# same two names through an sshd of the test's own on 127.0.0.1. That sshd
# comes from openssh-server, which only CI's fresh root installs (its package
# starts a system service); elsewhere it runs where an sshd is there and can
# start as it is, and the test says when it could not. In the fresh root
# (INTERSECT3D_FRESH_ROOT) it must run.
#
# Usage: parallel_recipe.sh INTERSECT3D-BATCH WORK-DIR
set -euo pipefail
batch=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
export LC_ALL=C

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v parallel >/dev/null || fail "GNU parallel is not installed (scripts/setup.sh installs it)"

# 10^5 lines, mixed: results of every kind, and one in nine an error line.
awk 'BEGIN {
  srand(18)
  for (i = 0; i < 100000; i++) {
    k = i % 9
    if (k == 8) { print "1 2 x"; continue }
    line = ""
    for (f = 0; f < 12; f++) {
      v = (k < 4) ? int(rand() * 7) - 3 : (int(rand() * 4001) - 2000) / 8
      line = line (f ? " " : "") v
    }
    print line
  }
}' > input.txt
[ "$(wc -l < input.txt)" -eq 100000 ] || fail "the input is not 10^5 lines"

formats=(text json tsv)
for f in "${formats[@]}"; do
  "$batch" --format="$f" input.txt > plain.$f 2> /dev/null && fail "no error line in the input" || true
done

# Chunks of about 256 kB: more chunks than hosts. tsv: the one header first,
# then the chunks without theirs.
recipe() {  # FORMAT HOSTS
  local f=$1 hosts=$2
  {
    if [ "$f" = tsv ]; then "$batch" --format=tsv < /dev/null; fi
    parallel --will-cite --tmpdir "$work" --pipe --keep-order --block 256k -S "$hosts" \
      --joblog "$work/jobs.$f" \
      --ssh "$ssh" \
      "env LC_ALL=C $batch --format=$f --no-header" < input.txt 2> /dev/null || true
  }
}

check() {  # WHAT HOSTS HOST...
  local what=$1 hosts=$2
  shift 2
  for f in "${formats[@]}"; do
    recipe "$f" "$hosts" > spread.$f
    cmp -s plain.$f spread.$f || fail "$what, $f: standard output differs from one plain run"
    # Every host answered some chunks (the job log's second column).
    for h in "$@"; do
      awk -F'\t' -v h="$h" 'NR > 1 && $2 == h { n++ } END { exit n ? 0 : 1 }' jobs.$f ||
        fail "$what, $f: no chunk went to $h"
    done
    echo "$what, $f: $(($(wc -l < jobs.$f) - 1)) chunks, $(wc -c < spread.$f) bytes, as one plain run"
  done
}

ssh=false
check "this machine alone" ":" ":"

# ssh HOST [--] COMMAND...: the command's words joined by blanks and run by
# the user's shell with -c in the home directory, in a fresh environment,
# standard input and output passed through, as over ssh; HOST is a name only.
cat > private_ssh <<'SH'
#!/usr/bin/env bash
set -euo pipefail
shift
[ "${1:-}" = -- ] && shift
user=$(id -un)
shell=$(getent passwd "$user" | cut -d: -f7)
cd "$HOME"
exec env -i HOME="$HOME" USER="$user" LOGNAME="$user" SHELL="$shell" \
  PATH=/usr/local/bin:/usr/bin:/bin "$shell" -c "$*"
SH
chmod +x private_ssh
ssh=$work/private_ssh
check "two hosts through a private ssh program and this machine" "1/loop-a,1/loop-b,1/:" \
  loop-a loop-b :

# An sshd of the test's own: its host key, an authorised key, a free port.
why=""
sshd=$(command -v sshd || echo /usr/sbin/sshd)
if [ ! -x "$sshd" ]; then
  why="no sshd is installed (openssh-server, which only CI's fresh root installs)"
elif ! command -v ssh >/dev/null || ! command -v ssh-keygen >/dev/null; then
  why="no ssh client is installed (openssh-client)"
elif [ "$(id -u)" -eq 0 ] && ! getent passwd sshd >/dev/null; then
  why="sshd run as root needs the user sshd, which openssh-server's set-up makes"
elif [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
  # Only the fresh root's own /run is the test's to change.
  if [ -n "${INTERSECT3D_FRESH_ROOT:-}" ]; then
    mkdir -p /run/sshd
  else
    why="sshd run as root needs /run/sshd, which only its service makes"
  fi
fi
started=""
if [ -z "$why" ]; then
  ssh-keygen -q -t ed25519 -N '' -f host_key
  ssh-keygen -q -t ed25519 -N '' -f id
  cp id.pub authorized_keys
  chmod 600 authorized_keys
  user=$(id -un)
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
    cat > sshd_config <<CONF
ListenAddress 127.0.0.1
Port $port
HostKey $work/host_key
PidFile $work/sshd.pid
AuthorizedKeysFile $work/authorized_keys
AllowUsers $user
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
StrictModes no
LogLevel ERROR
CONF
    "$sshd" -D -e -f "$work/sshd_config" 2> sshd.log &
    pid=$!
    # Listening once a connection gets through, or gone.
    for _ in $(seq 50); do
      if ! kill -0 "$pid" 2>/dev/null; then break; fi
      if ssh -F /dev/null -o BatchMode=yes -o StrictHostKeyChecking=no \
           -o UserKnownHostsFile="$work/known_hosts" -o IdentitiesOnly=yes -i "$work/id" \
           -p "$port" "$user@127.0.0.1" true 2>> ssh.log; then
        started=$pid
        break
      fi
      sleep 0.1
    done
    [ -n "$started" ] && break
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -n "$started" ] || why="sshd did not start or take the key: $(tail -n 3 sshd.log ssh.log | tr '\n' ' ')"
fi
if [ -z "$started" ]; then
  if [ -n "${INTERSECT3D_FRESH_ROOT:-}" ]; then fail "$why"; fi
  echo "two hosts over an sshd of the test's own: not run here, $why"
  exit 0
fi
# Gone with the test, whatever ends it.
trap 'kill "$started" 2>/dev/null || true; wait "$started" 2>/dev/null || true' EXIT

# The same sshd under two names: two hosts to parallel.
ssh="ssh -F $work/ssh_config"
cat > ssh_config <<CONF
Host loop-a loop-b
  HostName 127.0.0.1
  Port $port
  User $user
  IdentityFile $work/id
  IdentitiesOnly yes
  BatchMode yes
  StrictHostKeyChecking no
  UserKnownHostsFile $work/known_hosts
CONF
check "two hosts over ssh and this machine" "1/loop-a,1/loop-b,1/:" loop-a loop-b :
