#!/usr/bin/env bash
# Builds one libFuzzer target with clang into build-fuzz/ and runs it for a while (60 s unless
# told): tools/fuzz.sh TARGET [seconds]. TARGET is one of the targets in fuzz/CMakeLists.txt.
# The run starts from fuzz/corpus/TARGET and grows a corpus of its own in build-fuzz/corpus/TARGET;
# an input that crashes or hangs is kept in build-fuzz/artifacts/TARGET/ and belongs, once
# mended, in its seed corpus fuzz/corpus/TARGET, which ./test.sh replays.
set -euo pipefail
cd "$(dirname "$0")/.."
TARGETS="intel_hex replies prefs numbers rtf restore read_reply fault_record editor_replies clock_text"
target="${1:-}"
seconds="${2:-60}"
if [ -z "$target" ] || ! [[ " $TARGETS " == *" $target "* ]]; then
  echo "usage: tools/fuzz.sh TARGET [seconds]   (TARGET: $TARGETS)" >&2
  exit 2
fi
tools/deps.sh
CLANG=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$CLANG" ] || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing clang and its fuzzing runtime from Debian"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
  CLANG=$(command -v clang++ || command -v clang++-14)
fi
# vptr checking needs the type information of Qt's own objects, built without it.
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr -fno-omit-frame-pointer -g"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CLANG" \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DQLX_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"${JOBS:-6}" --target "fuzz_$target"
corpus="build-fuzz/corpus/$target"
artifacts="build-fuzz/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
"build-fuzz/fuzz/fuzz_$target" "$corpus" "fuzz/corpus/$target" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$artifacts/" -print_final_stats=1
