#!/usr/bin/env bash
# Runs the built checker on the bundled sample test the way a judge does: the test
# input and the answer file as arguments, a fresh feedback directory, and the
# contestant's output on standard input. Prints the verdict and the message.
#
#   bash examples/florrim/run_sample.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
checker="$1/checker"
sample="$(cd "$(dirname "$0")" && pwd)/sample"
if [ ! -x "$checker" ]; then
    echo "no checker at $checker: build it first (cmake --build $1 --target checker)" >&2
    exit 2
fi

feedback="$(mktemp -d)"
trap 'rm -rf "$feedback"' EXIT

code=0
"$checker" "$sample/input.txt" "$sample/answer.txt" "$feedback" < "$sample/output.txt" || code=$?

case "$code" in
    42) verdict="accepted" ;;
    43) verdict="rejected" ;;
    3) verdict="checker failure" ;;
    *) verdict="unexpected exit code" ;;
esac
echo "exit code: $code ($verdict)"
if [ -f "$feedback/judgemessage.txt" ]; then
    echo "judgemessage.txt: $(cat "$feedback/judgemessage.txt")"
else
    echo "judgemessage.txt: (not written)"
fi

# The run itself worked when the checker gave one of the judge's exit codes.
case "$code" in 42|43|3) exit 0 ;; *) exit 1 ;; esac
