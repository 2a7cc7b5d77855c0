#!/usr/bin/env bash
# Builds Quibra and analyses the sample picture: prints the status line and
# writes the annotated board to annotated.png.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target quibra >/dev/null
./build/default/quibra analyse examples/expert-midgame.png --out annotated.png
echo "annotated picture: annotated.png"
