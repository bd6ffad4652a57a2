#!/usr/bin/env bash
# Tries the program against the amplifier simulator without touching your own preferences or
# folders: builds the program and qlxsim, starts qlxsim on a pty, makes a temporary home whose
# preferences name that pty, and starts the program there. When the program ends, the simulator
# is stopped and the temporary home goes with everything the program wrote into it.
#
#   tools/try-simulator.sh [--tcp] [qlxsim options ...]
#
# The program opens a typed device path such as the pty only when its Port page lists a serial
# port of the system (the first readable and writable /dev/ttyUSB*, /dev/ttyACM* or /dev/ttyS*
# is named for that); with none, or with --tcp, it talks to the simulator over TCP on 127.0.0.1
# instead. Further options go to qlxsim (for instance --fault-table, --firmware 3.00, --bootloader).
set -euo pipefail
cd "$(dirname "$0")/.."

tcp=false
if [ "${1:-}" = "--tcp" ]; then
  tcp=true
  shift
fi
tools/deps.sh
tools/build.sh QLX3742Utility qlxsim >/dev/null

listed=""
if ! $tcp; then
  for port in /dev/ttyUSB* /dev/ttyACM* /dev/ttyS*; do
    if [ -c "$port" ] && [ -r "$port" ] && [ -w "$port" ]; then
      listed="$port"
      break
    fi
  done
  [ -n "$listed" ] || tcp=true
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/qlx3742-try.XXXXXX")"
home="$work/home"
mkdir -p "$home/.config"
sim_pid=""
cleanup() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if $tcp; then
  build/bin/qlxsim --tcp 0 "$@" >"$work/qlxsim.out" 2>&1 &
else
  build/bin/qlxsim --pty "$@" >"$work/qlxsim.out" 2>&1 &
fi
sim_pid=$!

# The simulator says where it serves once it is ready.
where=""
for _ in $(seq 100); do
  where="$(grep -m1 -E '^(pty|tcp): ' "$work/qlxsim.out" || true)"
  [ -n "$where" ] && break
  kill -0 "$sim_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$where" ]; then
  echo "qlxsim did not start:" >&2
  cat "$work/qlxsim.out" >&2
  exit 1
fi

# The preferences file holds a key on one line and its value on the next.
prefs="$home/.config/.QLX3742UtilPrefs"
if $tcp; then
  port="${where##*:}"
  printf '%s\n' Network true NetworkIP 127.0.0.1 NetworkPort "$port" >"$prefs"
  echo "qlxsim serves 127.0.0.1:$port; the program talks to it over the network"
else
  pty="${where#pty: }"
  printf '%s\n' Network false PortName "$listed" PortCheck true PortField "$pty" >"$prefs"
  echo "qlxsim serves $pty; the program opens it in place of $listed"
fi
echo "Temporary home $home: it goes when the program ends."

status=0
HOME="$home" XDG_CONFIG_HOME="$home/.config" build/bin/QLX3742Utility || status=$?
exit "$status"
