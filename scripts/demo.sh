#!/usr/bin/env bash
# Builds Ostrel.nbp and plays the demo publication through the host simulator,
# which prints what the plug-in tells NeoBook and what each step does.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j2 --target Ostrel nbhost
echo "== playing demo/demo.nbs"
# As on a Russian Windows, whose code page (1251) the publication's texts use.
OSTREL_CODEPAGE=1251 ./scripts/wine-run build/win32/tools/nbhost/nbhost.exe build/win32/Ostrel.nbp demo/demo.nbs
