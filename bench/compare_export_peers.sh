#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Times `scrivolt --convert BOOK out.pdf` against LibreOffice's and AbiWord's PDF export of
# the same generated 2,000-page document, in one run on one machine, with peak memory
# from /usr/bin/time.
# Usage: bench/compare_export_peers.sh [BUILD_DIR]   (default: $SCRIVOLT_BUILD_DIR or build/)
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

# LibreOffice builds its profile on its first start: do that outside the measurement.
printf '{\\rtf1 warm}' > "$work/warm.rtf"
soffice --headless --convert-to pdf --outdir "$work" "$work/warm.rtf" >/dev/null 2>&1

measure() {
  local name=$1; shift
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || { echo "$name failed" >&2; return 1; }
  local wall rss
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); s=0; for(i=1;i<=n;i++) s=s*60+t[i]; print s}' "$work/time.txt")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  # Processor time too: on a shared machine it says more than the wall clock.
  cpu=$(awk -F': ' '/(User|System) time \(seconds\)/ {s += $2} END {print s}' "$work/time.txt")
  awk -v n="$name" -v w="$wall" -v r="$rss" -v c="$cpu" 'BEGIN {printf "%-44s %8.2f s %8.2f s CPU %8.0f MB\n", n, w, c, r / 1024}'
  echo "$name $wall $cpu $rss" >> "$work/results.txt"
}

printf '%-44s %10s %14s %11s\n' "exporting the same file to PDF" "wall" "processor" "peak RSS"
measure "scrivolt --convert book.rtf book.pdf" "$build/src/app/scrivolt" --convert "$book" "$work/ours.pdf"
measure "soffice --headless --convert-to pdf" soffice --headless --convert-to pdf --outdir "$work/lo" "$book"
measure "abiword --to=pdf" abiword --to=pdf -o "$work/abiword.pdf" "$book"
for pdf in "$work/ours.pdf" "$work/lo/book.pdf" "$work/abiword.pdf"; do
  [ -f "$pdf" ] && printf '%-44s %6s pages\n' "${pdf#$work/}" "$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')"
done

echo
awk 'NR==1 {wall=$(NF-2); cpu=$(NF-1)} NR>1 {printf "%s takes %.1fx our time (%.1fx our processor time)\n", $1, $(NF-2)/wall, $(NF-1)/cpu}' "$work/results.txt" \
  | sed 's/^soffice/LibreOffice/; s/^abiword/AbiWord/'
