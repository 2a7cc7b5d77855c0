#!/usr/bin/env bash
# Builds Quibra and runs it on the simulated desktop against the simulated
# game, with a simulated player acting on its advice: prints the status line
# after every move and writes the main window's last picture to demo.png.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target quibra >/dev/null
./build/default/quibra demo --level expert --seed 9 --out demo.png
echo "the main window's last picture: demo.png"
