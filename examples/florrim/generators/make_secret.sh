#!/usr/bin/env bash
# Writes the secret test inputs of 'Florrim' into the current folder: 01.in to 36.in,
# one for every ordered pair of colours (first colour, second colour), in the order
# RED, ORANGE, YELLOW, GREEN, BLUE, VIOLET.
#
#   make_secret.sh GENERATOR     (the generator built from this folder)
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 GENERATOR" >&2
    exit 2
fi
generator=$1
colours=(RED ORANGE YELLOW GREEN BLUE VIOLET)
test=1
for first in "${colours[@]}"; do
    for second in "${colours[@]}"; do
        # The generator writes test number N to a file named N.
        "$generator" -first "$first" -second "$second" -from "$test"
        mv "$test" "$(printf '%02d.in' "$test")"
        test=$((test + 1))
    done
done
