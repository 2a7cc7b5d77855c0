#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build,
# the AddressSanitizer + UndefinedBehaviorSanitizer build, and a short run of
# every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

# quibra.exe first: the default build's tests run it under Wine.
echo "== windows build"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== fuzz targets, 60 s each"
./scripts/fuzz.sh 60
