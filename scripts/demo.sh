#!/usr/bin/env bash
# Builds Ostrel.nbp and plays the demo publication through the host simulator.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j2
./scripts/wine-run build/win32/tools/nbhost/nbhost.exe build/win32/Ostrel.nbp demo/demo.nbs
