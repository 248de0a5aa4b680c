#!/usr/bin/env bash
# Runs the benchmarks once, with repetitions, and rewrites the README's table of
# figures and its chart (docs/benchmarks.svg) from their JSON output.
#
#   bench/figures.sh [REPEATS]
#
# The native benchmarks (build/native/ostrel_bench) report the median of
# REPEATS repetitions (default 3); the conversions under Wine the median of
# REPEATS runs. The JSON stays in build/bench/ for a look.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
repeats=${1:-3}
out=$repo/build/bench
mkdir -p "$out"
cd "$repo"

[ -f build/native/build.ninja ] || cmake --preset native >/dev/null
[ -f build/win32/build.ninja ] || cmake --preset win32 >/dev/null
cmake --build --preset native --target ostrel_bench >/dev/null
build/native/ostrel_bench --benchmark_repetitions="$repeats" --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/native.json" --benchmark_out_format=json
bench/conversions.sh "$repo/build/win32" "$repeats" "$out/conversions.json"
python3 bench/figures.py "$out/native.json" "$out/conversions.json" README.md docs/benchmarks.svg
echo "README.md and docs/benchmarks.svg rewritten"
