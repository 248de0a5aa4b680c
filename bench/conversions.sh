#!/usr/bin/env bash
# End-to-end speed and memory of the hex text conversions: TamloFileToHex then
# TamloToFile on a fresh random 64 MiB file, through Ostrel.nbp under Wine
# (nbhost times each action), against basenc --base16 encoding and decoding the
# same file natively in the same run. Also TamloToFile of the file's hex text
# with a blank between bytes, the two variable conversions, and each file
# conversion against the plain read-and-write of the same bytes under Wine
# (plain_read_write.exe: the same source read, a target of the same size
# written, nothing converted).
#
#   bench/conversions.sh [WIN32_BUILD_DIR] [REPEATS] [JSON_FILE]
#
# With JSON_FILE the figures are also written there, for bench/figures.py.
# Files live on tmpfs (/dev/shm) when there is one, so that neither side waits
# for the disk. Times are medians of REPEATS runs (default 5); peak memory is
# the growth of the process's working set during one action, each action in a
# fresh host process.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build/win32}
repeats=${2:-5}
json=${3:-}
size=$((64 << 20))

cmake --build "$build" --target Ostrel nbhost plain_read_write -j2 >/dev/null
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/ostrel-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
win() { echo "Z:$1" | tr / '\\'; }

head -c "$size" /dev/urandom >"$work/source.bin"
# "4F 73 74 72 ...": the hex text with a blank between bytes.
python3 -c 'import sys; sys.stdout.buffer.write(open(sys.argv[1], "rb").read().hex(" ").upper().encode())' \
  "$work/source.bin" >"$work/blank.hex"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
calc() { awk "BEGIN { print $1 }"; }
seconds() { # command...: its wall time in seconds
  local start end
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  calc "$end - $start"
}

# From nbhost's output with a stats line before and after an action: the
# action's seconds and how far the working set rose above where it was before.
cost() {
  grep '^stats' | tr -d , | awk '
    { for (i = 1; i <= NF; ++i) {
        if ($i == "last-call") t = $(i + 1)
        if ($i == "working" && $(i - 1) != "peak") ws = $(i + 2)
        if ($i == "working" && $(i - 1) == "peak") peak = $(i + 2) } }
    NR == 1 { before = ws }
    END { print t, peak - before }'
}

# One action in a fresh host: prints "SECONDS GROWTH_BYTES".
action() {
  local script="$work/action.nbs" out
  printf 'startup\nstats\nexec %s %s %s => true\nstats\n' "$1" "$2" "$3" >"$script"
  out=$("$repo/scripts/wine-run" "$build/tools/nbhost/nbhost.exe" "$(win "$build/Ostrel.nbp")" \
    "$(win "$script")")
  if ! grep -q '^nbhost: ok' <<<"$out"; then
    echo "$out" | tail -5 >&2
    exit 1
  fi
  cost <<<"$out"
}

# The plain read of SOURCE and write of BYTES bytes into TARGET under Wine: seconds.
plain() {
  "$repo/scripts/wine-run" "$build/bench/win32/plain_read_write.exe" "$(win "$1")" "$(win "$2")" "$3" |
    tr -d '\r'
}

declare -a enc dec ours_enc ours_dec var_enc var_dec blank_dec plain_enc plain_dec plain_blank
for ((r = 0; r < repeats; ++r)); do
  rm -f "$work"/ours.hex "$work"/basenc.hex "$work"/plain.hex "$work"/*.out
  enc+=("$(seconds sh -c "basenc --base16 '$work/source.bin' >'$work/basenc.hex'")")
  dec+=("$(seconds sh -c "basenc -d --base16 '$work/basenc.hex' >'$work/basenc.out'")")
  cmp -s "$work/source.bin" "$work/basenc.out" || { echo "basenc round trip differs" >&2; exit 1; }

  read -r t growth_enc < <(action TamloFileToHex "$(win "$work/source.bin")" "$(win "$work/ours.hex")")
  ours_enc+=("$t")
  read -r t growth_dec < <(action TamloToFile "$(win "$work/ours.hex")" "$(win "$work/ours.out")")
  ours_dec+=("$t")
  cmp -s "$work/source.bin" "$work/ours.out" || { echo "Ostrel round trip differs" >&2; exit 1; }
  read -r t growth_blank < <(action TamloToFile "$(win "$work/blank.hex")" "$(win "$work/blank.out")")
  blank_dec+=("$t")
  cmp -s "$work/source.bin" "$work/blank.out" || { echo "blank-separated text differs" >&2; exit 1; }
  plain_enc+=("$(plain "$work/source.bin" "$work/plain.hex" $((2 * size)))")
  plain_dec+=("$(plain "$work/ours.hex" "$work/plain.out" "$size")")
  plain_blank+=("$(plain "$work/blank.hex" "$work/plain.out" "$size")")
  # The host keeps a variable's value in the same process: its copy counts here.
  read -r t growth_var_enc < <(action TamloFileToHexVar "$(win "$work/source.bin")" "[Hex]")
  var_enc+=("$t")
done
# TamloVarToFile needs the variable filled in the same host: measured once.
printf 'startup\nexec TamloFileToHexVar %s [Hex] => true\nstats\nexec TamloVarToFile [Hex] %s => true\nstats\n' \
  "$(win "$work/source.bin")" "$(win "$work/var.out")" >"$work/var.nbs"
var_out=$("$repo/scripts/wine-run" "$build/tools/nbhost/nbhost.exe" "$(win "$build/Ostrel.nbp")" \
  "$(win "$work/var.nbs")")
cmp -s "$work/source.bin" "$work/var.out" || { echo "variable round trip differs" >&2; exit 1; }
read -r var_dec_time growth_var_dec < <(tail -n +"$(grep -n '^stats' <<<"$var_out" | head -1 | cut -d: -f1)" <<<"$var_out" | cost)

m() { printf '%s\n' "$@" | median; }
basenc_enc=$(m "${enc[@]}") basenc_dec=$(m "${dec[@]}")
file_to_hex=$(m "${ours_enc[@]}") to_file=$(m "${ours_dec[@]}")
ratio=$(calc "($basenc_enc + $basenc_dec) / ($file_to_hex + $to_file)")
# The ratio of each run on its own, for the spread.
declare -a ratios
for ((r = 0; r < repeats; ++r)); do
  ratios+=("$(calc "(${enc[r]} + ${dec[r]}) / (${ours_enc[r]} + ${ours_dec[r]})")")
done
ratio_min=$(printf '%s\n' "${ratios[@]}" | sort -g | head -1)
ratio_max=$(printf '%s\n' "${ratios[@]}" | sort -g | tail -1)
times() { calc "$1 / $size"; }
mib() { calc "$1 / 1048576"; }

printf 'file: %d MiB of random bytes in %s; medians of %d runs\n' $((size >> 20)) "$base" "$repeats"
printf 'basenc --base16   encode %.3f s  decode %.3f s  together %.3f s\n' \
  "$basenc_enc" "$basenc_dec" "$(calc "$basenc_enc + $basenc_dec")"
printf 'TamloFileToHex    %.3f s  peak growth %.1f MiB (%.2f x the file)\n' \
  "$file_to_hex" "$(mib "$growth_enc")" "$(times "$growth_enc")"
printf 'TamloToFile       %.3f s  peak growth %.1f MiB (%.2f x the file)\n' \
  "$to_file" "$(mib "$growth_dec")" "$(times "$growth_dec")"
printf 'speed ratio: basenc / Ostrel = %.2f (target at least 4); single runs %.2f to %.2f\n' \
  "$ratio" "$ratio_min" "$ratio_max"
plain_file_to_hex=$(m "${plain_enc[@]}") plain_to_file=$(m "${plain_dec[@]}")
to_file_blank=$(m "${blank_dec[@]}") plain_to_file_blank=$(m "${plain_blank[@]}")
printf 'TamloToFile, a blank between bytes  %.3f s  peak growth %.1f MiB (%.2f x the file)\n' \
  "$to_file_blank" "$(mib "$growth_blank")" "$(times "$growth_blank")"
printf 'against the plain read-and-write of the same bytes (ours / plain, at most 1.5 for blanks):\n'
printf '  TamloFileToHex %.3f s / %.3f s = %.2f\n' "$file_to_hex" "$plain_file_to_hex" \
  "$(calc "$file_to_hex / $plain_file_to_hex")"
printf '  TamloToFile    %.3f s / %.3f s = %.2f\n' "$to_file" "$plain_to_file" \
  "$(calc "$to_file / $plain_to_file")"
printf '  TamloToFile, blanks %.3f s / %.3f s = %.2f\n' "$to_file_blank" "$plain_to_file_blank" \
  "$(calc "$to_file_blank / $plain_to_file_blank")"
printf 'TamloFileToHexVar %.3f s  peak growth %.1f MiB (%.2f x the file, the host'"'"'s copy included)\n' \
  "$(m "${var_enc[@]}")" "$(mib "$growth_var_enc")" "$(times "$growth_var_enc")"
printf 'TamloVarToFile    %.3f s  peak growth %.1f MiB (%.2f x the file, beside the host'"'"'s value)\n' \
  "$var_dec_time" "$(mib "$growth_var_dec")" "$(times "$growth_var_dec")"

if [ -n "$json" ]; then
  cat >"$json" <<JSON
{
  "file_mib": $((size >> 20)),
  "repeats": $repeats,
  "seconds": {
    "basenc_encode": $basenc_enc, "basenc_decode": $basenc_dec,
    "TamloFileToHex": $file_to_hex, "TamloToFile": $to_file, "TamloToFile_blanks": $to_file_blank,
    "plain_FileToHex": $plain_file_to_hex, "plain_ToFile": $plain_to_file,
    "plain_ToFile_blanks": $plain_to_file_blank,
    "TamloFileToHexVar": $(m "${var_enc[@]}"), "TamloVarToFile": $var_dec_time
  },
  "ratios": {
    "basenc_over_ostrel": $ratio,
    "TamloFileToHex_over_plain": $(calc "$file_to_hex / $plain_file_to_hex"),
    "TamloToFile_over_plain": $(calc "$to_file / $plain_to_file"),
    "TamloToFile_blanks_over_plain": $(calc "$to_file_blank / $plain_to_file_blank")
  }
}
JSON
fi
