#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quibra needs, when any
# of them is missing.
set -euo pipefail

packages=(cmake make g++ pkg-config libpng-dev zlib1g-dev libgif-dev libjpeg62-turbo-dev libfreetype-dev libgtest-dev libgmock-dev libbenchmark-dev
          clang libclang-rt-dev
          g++-mingw-w64-x86-64-posix wine64 xvfb fonts-ipafont-gothic)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo apt-get update
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
else
  echo "Missing packages and no way to install them: ${missing[*]}" >&2
  exit 1
fi
