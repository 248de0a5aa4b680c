#!/usr/bin/env bash
# Runs every test: the native suite, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows suite under Wine and Xvfb.
# Installs what it needs first (run as root on a fresh Debian machine).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

for preset in native native-asan win32; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j2
  ctest --preset "$preset"
done
