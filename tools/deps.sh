#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (only what is missing).
# Every name is a real package: dpkg never reports a virtual one (such as a name another package
# only provides) as installed, so listing one would run apt-get on every start.
set -euo pipefail
PKGS=(cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev
      libgtest-dev zlib1g-dev libcurl4-openssl-dev curl xdg-utils
      python3 python3-pyftpdlib fonts-dejavu-core)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These packages are missing: ${missing[*]}" >&2
      echo "There is no sudo to install them with; as root, run:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
