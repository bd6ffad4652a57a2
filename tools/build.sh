#!/usr/bin/env bash
# Configures and builds into build/: the targets named (tools/build.sh QLX3742Utility qlxsim), or
# everything when none is named. JOBS (or CMAKE_BUILD_PARALLEL_LEVEL) sets the number of build
# jobs; every processor by default.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$jobs" "${targets[@]}"
