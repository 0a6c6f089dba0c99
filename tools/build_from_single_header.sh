#!/usr/bin/env bash
# Builds the checker and every example from dist/zelkor.h alone, each with one
# compiler call in a folder that holds nothing but the program and the header, as a
# problem setter or a judge builds them. Stops at the first program that fails to build
# or warns.
#
#   bash tools/build_from_single_header.sh [OUT_DIR]
#
# CXX names the compiler and may carry options of its own, e.g.
#   CXX="clang++ -stdlib=libc++" or CXX="x86_64-w64-mingw32-g++-posix -static".
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$(mktemp -d)}"
mkdir -p "$out"
read -r -a cxx <<< "${CXX:-g++}"

programs=(checker/main.cpp default_validator/default_validator.cpp)
# Every example that uses the library (contestants' solutions do not); the package's
# program folders are copies of these and are built by the package script.
while IFS= read -r f; do programs+=("${f#"$repo"/}"); done < <(
    find "$repo/examples" -name '*.cpp' -not -path '*/output_validators/*' -not -path '*/input_validators/*' \
        -exec grep -l '#include "zelkor.h"' {} + | sort)

for prog in "${programs[@]}"; do
    name="$(echo "${prog%.cpp}" | tr '/' '_')"
    dir="$out/$name"
    rm -rf "$dir" && mkdir -p "$dir"
    cp "$repo/dist/zelkor.h" "$dir/zelkor.h"
    # The same include line, unchanged, finds the one file beside the program.
    cp "$repo/$prog" "$dir/prog.cpp"
    if grep -q '#include "zelkor/' "$dir/prog.cpp"; then
        echo "$prog: includes a part of the library; include zelkor.h only" >&2
        exit 1
    fi
    if ! (cd "$dir" && "${cxx[@]}" -std=c++17 -O2 -Wall -Wextra -Werror prog.cpp -o prog); then
        echo "$prog: does not build from dist/zelkor.h alone" >&2
        exit 1
    fi
    echo "built $prog from dist/zelkor.h"
done
