#!/usr/bin/env bash
# Peak memory of the checker on hostile contestant output, piped in as a judge does:
#   1. one line of SIZE bytes with no line end;
#   2. 100 short lines, then SIZE more bytes on the 101st line and after it.
# The checker keeps at most 101 lines of 101 characters, so its peak resident set
# must stay at a few MiB however large SIZE is.
#
# Usage: bench/checker_memory.sh BUILD_DIR [SIZE]   (SIZE for head -c, default 1G)
set -euo pipefail

build=${1:?usage: bench/checker_memory.sh BUILD_DIR [SIZE]}
size=${2:-1G}
checker=$build/checker
[ -x "$checker" ] || { echo "no checker in $build: build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs GNU time at /usr/bin/time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'RED\nBLUE\n' > "$work/input"
: > "$work/answer"

# run NAME PRODUCER...: pipes the producer's output into the checker.
run() {
    local name=$1
    shift
    rm -rf "$work/fb" && mkdir "$work/fb"
    local code=0
    "$@" | /usr/bin/time -v "$checker" "$work/input" "$work/answer" "$work/fb" 2> "$work/time" || code=$?
    local peak seconds
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
    seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
    printf '%-34s exit %s, peak RSS %6s KiB, %s wall, message: %s\n' \
        "$name" "$code" "$peak" "$seconds" "$(cat "$work/fb/judgemessage.txt")"
}

one_line() { head -c "$size" /dev/zero | tr '\0' 'A'; }
after_100_lines() {
    head -c 1200 /dev/zero | tr '\0' '.' | fold -w 12
    head -c "$size" /dev/zero | tr '\0' '\n'
}
small() { printf 'AAA.BLUE.AAA\nA.A......A.A\nAAA......AAA\n'; }

run "accepted picture (baseline)" small
run "one line of $size, no line end" one_line
run "100 lines, then $size of line ends" after_100_lines
