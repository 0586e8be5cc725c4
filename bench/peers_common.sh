# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Shared by the scripts that time Scrivolt beside LibreOffice and AbiWord on one generated
# document: sourced with BUILD_DIR as $1 and LibreOffice's output format (for its warm-up
# start) as $2. Leaves $build, $work (removed on exit) and $book, and defines `measure`.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${SCRIVOLT_BUILD_DIR:-$root/build}}
warm_format=${2:-txt:Text}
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
soffice --headless --convert-to "$warm_format" --outdir "$work" "$work/warm.rtf" >/dev/null 2>&1

# Runs a command under /usr/bin/time, prints its wall and processor time and peak memory,
# and adds "name wall processor peak-kB" to $work/results.txt.
measure() {
  local name=$1; shift
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || { echo "$name failed" >&2; return 1; }
  local wall rss cpu
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n=split($2,t,":"); s=0; for(i=1;i<=n;i++) s=s*60+t[i]; print s}' "$work/time.txt")
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  # Processor time too: on a shared machine it says more than the wall clock.
  cpu=$(awk -F': ' '/(User|System) time \(seconds\)/ {s += $2} END {print s}' "$work/time.txt")
  awk -v n="$name" -v w="$wall" -v r="$rss" -v c="$cpu" 'BEGIN {printf "%-44s %8.2f s %8.2f s CPU %8.0f MB\n", n, w, c, r / 1024}'
  echo "$name $wall $cpu $rss" >> "$work/results.txt"
}

measure_heading() {
  printf '%-44s %10s %14s %11s\n' "$1" "wall" "processor" "peak RSS"
}
