#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Peak memory and time of "scrivolt --dump" on a ".rtc" of a few megabytes that inflates
# to about 600 MB of RTF: the program must refuse it as damaged, quickly and in little
# memory. Usage: bench/rtc_bomb.sh [BUILD_DIR]   (default: $SCRIVOLT_BUILD_DIR or build/)
# Needs the benchmarks built and /usr/bin/time (package time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${SCRIVOLT_BUILD_DIR:-$root/build}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bomb=$work/bomb.rtc
"$build/bench/bench_rtc_bomb" "$bomb"
status=0
QT_QPA_PLATFORM=offscreen /usr/bin/time -v -o "$work/time" "$build/src/app/scrivolt" --dump "$bomb" \
  >/dev/null 2>"$work/err" || status=$?
echo "exit status $status: $(cat "$work/err")"
grep -E 'Elapsed \(wall clock\)|Maximum resident set size' "$work/time"
