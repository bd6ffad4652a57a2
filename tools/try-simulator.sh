#!/usr/bin/env bash
# Tries the program against the amplifier simulator without touching your own preferences or
# folders: builds the program and qlxsim, starts qlxsim, makes a temporary home whose preferences
# point the program at it, and starts the program there. When the program ends, the simulator
# is stopped and the temporary home goes with everything the program wrote into it.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'TEXT'
Usage: tools/try-simulator.sh [--tcp] [qlxsim options ...]

Builds the program and qlxsim into build/, starts qlxsim and the program in a temporary home
against it, and stops qlxsim when the program ends.

  --tcp       talk to qlxsim over the network link (TCP on 127.0.0.1), wherever it stands
  -h, --help  this text, then qlxsim's options

Without --tcp the program talks to qlxsim's pseudo-terminal, opened in place of the first serial
port the Port page lists (the program opens a typed device only then); when the page lists none,
the network link is used instead. The script says which link it chose. Every other option goes
to qlxsim, for instance --fault-table, --firmware 3.00 or --bootloader.
TEXT
}

tcp=false
help=false
sim_args=()
for arg in "$@"; do
  case "$arg" in
    --tcp) tcp=true ;;
    -h | --help) help=true ;;
    *) sim_args+=("$arg") ;;
  esac
done

build() {
  tools/deps.sh
  echo "Building $* into build/ (a few minutes on a fresh clone; later runs only check the build):"
  tools/build.sh "$@"
}

if $help; then
  usage
  [ -x build/bin/qlxsim ] || build qlxsim >&2
  echo
  echo "qlxsim's options:"
  # Without qlxsim's own help options and its --tcp, which this script sets itself.
  build/bin/qlxsim --help | awk '
    /^Options:/ { on = 1; next }
    on && /^  -/ { skip = ($0 ~ /^  (-h, --help|--help-all|--tcp) /) }
    on && !skip'
  exit 0
fi

build QLX3742Utility qlxsim

why=""
listed=""
if $tcp; then
  why="--tcp was given"
else
  # The program's own list of the system's serial ports, first in its order.
  if ports="$(build/bin/qlxsim --list-serial-ports)"; then
    listed="$(printf '%s\n' "$ports" | head -n 1)"
    [ -n "$listed" ] || why="the Port page lists no serial port"
  else
    why="the serial ports could not be listed"
  fi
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
  build/bin/qlxsim --tcp 0 ${sim_args[@]+"${sim_args[@]}"} >"$work/qlxsim.out" 2>&1 &
else
  build/bin/qlxsim --pty ${sim_args[@]+"${sim_args[@]}"} >"$work/qlxsim.out" 2>&1 &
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
  echo "Link: the network, qlxsim on 127.0.0.1:$port ($why)."
else
  pty="${where#pty: }"
  printf '%s\n' Network false PortName "$listed" PortCheck true PortField "$pty" >"$prefs"
  echo "Link: serial, qlxsim's pty $pty opened in place of $listed (the first port the Port page lists)."
fi
echo "Temporary home $home: it goes when the program ends."

status=0
HOME="$home" XDG_CONFIG_HOME="$home/.config" build/bin/QLX3742Utility || status=$?
exit "$status"
