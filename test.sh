#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through ctest. JOBS (or
# CMAKE_BUILD_PARALLEL_LEVEL) sets the number of build and test jobs; every processor by default.
set -euo pipefail
cd "$(dirname "$0")"
source tools/jobs.sh
tools/deps.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$jobs" --timeout 300 "$@"
