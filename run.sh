#!/usr/bin/env bash
# Installs what is missing, builds and starts the QLX3742 Utility.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
tools/build.sh
exec build/bin/QLX3742Utility
