#!/usr/bin/env bash
# Judges the bundled 'Florrim' sample the way a contest judge runs a checker:
#   checker <test input> <answer file> <feedback dir> < contestant output
# then reads the exit code (42 accepted, 43 rejected, 3 checker failure) and
# <feedback dir>/judgemessage.txt.
#
# Cases: the reference solution on every test of data/sample/ and data/secret/ (all
# 36 colour pairs), which must be accepted, and each output of wrong/, which must get
# the exit code and message listed for it in wrong/expected.tsv (its tests are those
# of data/secret/).
#
# Usage: examples/florrim/run_sample.sh BUILD_DIR
# BUILD_DIR is a configured and built CMake build directory; nothing is built here.
# Prints one row per case and exits with 1 if any case did not end as designed.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
sample=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
checker=$build/checker
solution=$build/examples/florrim_reference
for program in "$checker" "$solution"; do
    if [ ! -x "$program" ]; then
        echo "$0: $program not found: build first (cmake --build $1)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

verdict_of() {
    case $1 in
        42) echo accepted ;;
        43) echo rejected ;;
        3) echo "checker failure" ;;
        *) echo "exit $1?" ;;
    esac
}

failures=0
count=0
# judge CASE TEST OUTPUT EXPECTED_CODE EXPECTED_MESSAGE
judge() {
    local name=$1 test=$2 output=$3 want_code=$4 want_message=$5
    local feedback=$work/feedback
    rm -rf "$feedback" && mkdir "$feedback"
    local code=0
    "$checker" "$sample/data/$test.in" "$sample/data/$test.ans" "$feedback" < "$output" 2> "$work/stderr" || code=$?
    local message=""
    [ -f "$feedback/judgemessage.txt" ] && message=$(cat "$feedback/judgemessage.txt")
    local mark="ok"
    if [ "$code" != "$want_code" ] || [ "$message" != "$want_message" ]; then
        mark="MISMATCH (designed: $want_code, $want_message)"
        failures=$((failures + 1))
    fi
    count=$((count + 1))
    printf '%-32s %-16s %4s  %-62s %s\n' "$name" "$(verdict_of "$code")" "$code" "$message" "$mark"
}

printf '%-32s %-16s %4s  %-62s %s\n' "case" "verdict" "exit" "message" "as designed"
for input in "$sample"/data/sample/*.in "$sample"/data/secret/*.in; do
    test=${input#"$sample"/data/}
    test=${test%.in}
    colours=$(tr '\n' ' ' < "$input")
    if ! "$solution" < "$input" > "$work/out.txt"; then
        echo "$0: the reference solution failed on data/$test.in" >&2
        exit 1
    fi
    judge "reference $test (${colours% })" "$test" "$work/out.txt" 42 "Both colours found"
done
while IFS=$'\t' read -r output test want_code want_message; do
    case $output in '#'*|'') continue ;; esac
    judge "wrong/$output" "secret/$test" "$sample/wrong/$output" "$want_code" "$want_message"
done < "$sample/wrong/expected.tsv"

if [ "$failures" -ne 0 ]; then
    echo "$failures of $count cases did not end as designed" >&2
    exit 1
fi
echo "all $count cases ended as designed"
