#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Scrivolt developers
# SPDX-License-Identifier: MIT
#
# Opens the same generated documents in Scrivolt, LibreOffice Writer and AbiWord under one
# X server in one run, and reports for each: the wall time from launch until the window
# showing the document is mapped, the time until the program then goes idle (no CPU for
# 0.4 s: laid out and waiting for the user), the CPU time spent to that point (all of its
# processes) and the peak memory.
# Usage: bench/compare_open_peers.sh [BUILD_DIR]   (default: $SCRIVOLT_BUILD_DIR or build/)
# Needs the benchmarks built, xvfb, xdotool, libreoffice-writer and abiword installed; a
# libreoffice-writer-nogui (what compare_peers.sh uses) shows no window and so never counts
# as shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${SCRIVOLT_BUILD_DIR:-$root/build}}
for tool in soffice abiword Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install libreoffice-writer abiword xvfb xdotool)" >&2; exit 1; }
done
if dpkg -s libreoffice-core-nogui >/dev/null 2>&1; then
  echo "note: LibreOffice is the no-GUI build here: it shows no window" >&2
fi
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display HOME=$work/home XDG_RUNTIME_DIR=$work/runtime SCRIVOLT_HOME=$work/scrivolt
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$SCRIVOLT_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
printf 'WordEng.hlp\r\n' > "$SCRIVOLT_HOME/WordHelp.dat"
: > "$SCRIVOLT_HOME/FileList.dat"
sleep 1

"$build/bench/bench_rtf_generate" "$work/book-2000.rtf" >/dev/null
"$build/bench/bench_rtf_generate" "$work/book-500.rtf" 6950 >/dev/null 2>&1 || true

# LibreOffice builds its profile on its first start: do that outside the measurement.
printf '{\\rtf1 warm}' > "$work/warm.rtf"
soffice --headless --convert-to txt:Text --outdir "$work" "$work/warm.rtf" >/dev/null 2>&1 || true

# CPU seconds (user + system) of every process in session $1.
session_cpu() {
  local ticks
  ticks=$(awk -v s="$1" '$6 == s {t += $14 + $15} END {print t + 0}' /proc/[0-9]*/stat 2>/dev/null || echo 0)
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.2f", t / hz}'
}
session_rss_mb() {
  awk -v s="$1" 'FNR == 1 && $6 == s {print FILENAME}' /proc/[0-9]*/stat 2>/dev/null \
    | sed 's/stat$/status/' | xargs -r awk '/VmHWM/ {k += $2} END {printf "%.0f", k / 1024}' 2>/dev/null || true
}

# Runs "name pattern command..." in a session of its own and reports its figures.
measure() {
  local name=$1 pattern=$2; shift 2
  local start now shown="" idle="" last_cpu cpu quiet=0 rss=0 r
  start=$(date +%s.%N)
  setsid "$@" >/dev/null 2>&1 &
  local pid=$!
  last_cpu=$(session_cpu "$pid")
  for _ in $(seq 1 1800); do
    sleep 0.1
    now=$(date +%s.%N)
    if [ -z "$shown" ] && xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1; then
      shown=$(awk -v a="$start" -v b="$now" 'BEGIN {printf "%.2f", b - a}')
    fi
    cpu=$(session_cpu "$pid")
    r=$(session_rss_mb "$pid")
    if [ -n "$r" ] && [ "$r" -gt "$rss" ]; then rss=$r; fi
    if [ -n "$shown" ] && [ "$cpu" = "$last_cpu" ]; then
      quiet=$((quiet + 1))
      if [ "$quiet" -ge 4 ]; then
        idle=$(awk -v a="$start" -v b="$now" 'BEGIN {printf "%.2f", b - a - 0.4}')
        break
      fi
    else
      quiet=0
    fi
    last_cpu=$cpu
  done
  printf '%-34s shown %6s s  idle %6s s  CPU %6s s  peak %5s MB\n' "$name" "${shown:-never}" "${idle:-never}" "$cpu" "$rss"
  # Ends the processes of that session (the program and whatever it started), by id.
  awk -v s="$pid" '$6 == s {print $1}' /proc/[0-9]*/stat 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  sleep 1
}

for size in 2000 500; do
  book=$work/book-$size.rtf
  [ -f "$book" ] || continue
  echo "$size-page document"
  measure "scrivolt" "book-$size" "$build/src/app/scrivolt" "$book"
  measure "LibreOffice Writer" "book-$size" soffice --norestore --nologo --writer "$book"
  measure "AbiWord" "book-$size" abiword "$book"
done
