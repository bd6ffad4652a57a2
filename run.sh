#!/usr/bin/env bash
# Installs what is missing, builds the program and the simulator beside it (not the tests) and
# starts the QLX3742 Utility.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh QLX3742Utility qlxsim
exec build/bin/QLX3742Utility
