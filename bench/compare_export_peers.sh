#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Times `scrivolt --convert BOOK out.pdf` against LibreOffice's and AbiWord's PDF export of
# the same generated 2,000-page document, in one run on one machine, with peak memory
# from /usr/bin/time.
# Usage: bench/compare_export_peers.sh [BUILD_DIR]   (default: $SCRIVOLT_BUILD_DIR or build/)
# Needs the benchmarks built and libreoffice-writer-nogui, abiword and time installed.
source "$(dirname "$0")/peers_common.sh" "${1:-}" pdf

measure_heading "exporting the same file to PDF"
measure "scrivolt --convert book.rtf book.pdf" "$build/src/app/scrivolt" --convert "$book" "$work/ours.pdf"
measure "soffice --headless --convert-to pdf" soffice --headless --convert-to pdf --outdir "$work/lo" "$book"
measure "abiword --to=pdf" abiword --to=pdf -o "$work/abiword.pdf" "$book"
for pdf in "$work/ours.pdf" "$work/lo/book.pdf" "$work/abiword.pdf"; do
  [ -f "$pdf" ] && printf '%-44s %6s pages\n' "${pdf#$work/}" "$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')"
done

echo
awk 'NR==1 {wall=$(NF-2); cpu=$(NF-1)} NR>1 {printf "%s takes %.1fx our time (%.1fx our processor time)\n", $1, $(NF-2)/wall, $(NF-1)/cpu}' "$work/results.txt" \
  | sed 's/^soffice/LibreOffice/; s/^abiword/AbiWord/'
