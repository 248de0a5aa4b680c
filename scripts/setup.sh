#!/usr/bin/env bash
# Installs every Debian package both builds need. Idempotent: what is already
# installed is skipped, and apt is asked only when something is missing.
set -euo pipefail

need=(cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev
      libbenchmark-dev g++-mingw-w64-i686 mingw-w64-i686-dev xvfb xauth
      fonts-liberation wine wine32:i386 coreutils python3 libstb-dev locales)

missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales of the Russian and the Western Wine prefixes (scripts/wine-run,
# OSTREL_CODEPAGE=1251 and 1252), made from the locales package's sources.
for l in ru_RU en_US; do
  locale -a | grep -qix "$l.utf8" || localedef -i "$l" -f UTF-8 "$l.UTF-8"
done
