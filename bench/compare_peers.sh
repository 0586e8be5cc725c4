#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Times our RTF reading against LibreOffice's and AbiWord's on the same generated
# 2,000-page document, in one run on one machine, with peak memory from /usr/bin/time.
# Usage: bench/compare_peers.sh [BUILD_DIR]   (default: $SCRIVOLT_BUILD_DIR or build/)
# Needs the benchmarks built and libreoffice-writer-nogui, abiword and time installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${SCRIVOLT_BUILD_DIR:-$root/build}}
for tool in soffice abiword /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install libreoffice-writer-nogui abiword time)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
book=$work/book.rtf
"$build/bench/bench_rtf_generate" "$book"
echo
"$build/bench/bench_rtf_engine" "$book"
echo

# LibreOffice builds its profile on its first start: do that outside the measurement.
printf '{\\rtf1 warm}' > "$work/warm.rtf"
soffice --headless --convert-to txt:Text --outdir "$work" "$work/warm.rtf" >/dev/null 2>&1

# Runs a command under /usr/bin/time and prints "name seconds peak-MB".
measure() {
  local name=$1; shift
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || { echo "$name failed" >&2; return 1; }
  local wall rss
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); s=0; for(i=1;i<=n;i++) s=s*60+t[i]; print s}' "$work/time.txt")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  awk -v n="$name" -v w="$wall" -v r="$rss" 'BEGIN {printf "%-44s %8.2f s %8.0f MB\n", n, w, r / 1024}'
  echo "$name $wall $rss" >> "$work/results.txt"
}

printf '%-44s %10s %11s\n' "reading the same file" "wall" "peak RSS"
measure "scrivolt: readRtf into a QTextDocument" "$build/bench/bench_rtf_engine" --read "$book"
measure "scrivolt --convert book.rtf book.txt" "$build/src/app/scrivolt" --convert "$book" "$work/ours.txt"
measure "soffice --headless --convert-to txt" soffice --headless --convert-to txt:Text --outdir "$work/lo" "$book"
measure "abiword --to=txt" abiword --to=txt -o "$work/abiword.txt" "$book"

echo
awk 'NR==1 {ours=$(NF-1); ram=$NF} NR>2 {printf "%s is %.1fx slower and uses %.1fx the memory of our read\n", $1, $(NF-1)/ours, $NF/ram}' \
  "$work/results.txt" | sed 's/^soffice/LibreOffice/; s/^abiword/AbiWord/'
