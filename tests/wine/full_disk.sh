#!/usr/bin/env bash
# Runs a Windows test program with a small disk of its own: a tmpfs mounted at
# MOUNT_DIR for the run, whose Windows path the program finds in
# OSTREL_FULL_DISK. Mounting needs root; where it is not allowed the run is
# skipped (exit code 77).
#
#   tests/wine/full_disk.sh MOUNT_DIR PROGRAM [ARGUMENTS...]
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
mount_dir=$1
shift

mkdir -p "$mount_dir"
# A run that was killed may have left its disk behind.
if mountpoint -q "$mount_dir"; then umount -l "$mount_dir"; fi
if ! mount -t tmpfs -o size=2m ostrel-full-disk "$mount_dir" 2>/dev/null; then
  echo "skipped: no tmpfs could be mounted at $mount_dir (that needs root)"
  exit 77
fi
trap 'umount "$mount_dir" 2>/dev/null || umount -l "$mount_dir"' EXIT

export OSTREL_FULL_DISK="Z:${mount_dir//\//\\}"
"$repo/scripts/wine-run" "$@"
