#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Times our RTF reading against LibreOffice's and AbiWord's on the same generated
# 2,000-page document, in one run on one machine, with peak memory from /usr/bin/time.
# Usage: bench/compare_peers.sh [BUILD_DIR]   (default: $SCRIVOLT_BUILD_DIR or build/)
# Needs the benchmarks built and libreoffice-writer-nogui, abiword and time installed.
source "$(dirname "$0")/peers_common.sh" "${1:-}" txt:Text
echo
"$build/bench/bench_rtf_engine" "$book"
echo

measure_heading "reading the same file"
measure "scrivolt: readRtf into a QTextDocument" "$build/bench/bench_rtf_engine" --read "$book"
measure "scrivolt --convert book.rtf book.txt" "$build/src/app/scrivolt" --convert "$book" "$work/ours.txt"
measure "soffice --headless --convert-to txt" soffice --headless --convert-to txt:Text --outdir "$work/lo" "$book"
measure "abiword --to=txt" abiword --to=txt -o "$work/abiword.txt" "$book"

echo
awk 'NR==1 {ours=$(NF-2); ram=$NF} NR>2 {printf "%s is %.1fx slower and uses %.1fx the memory of our read\n", $1, $(NF-2)/ours, $NF/ram}' \
  "$work/results.txt" | sed 's/^soffice/LibreOffice/; s/^abiword/AbiWord/'
