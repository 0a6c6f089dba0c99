#!/usr/bin/env bash
# Runs the 'Florrim' package the way a judge does, from its files alone:
#
#  1. builds each program folder (input_validators/*, output_validators/*,
#     generators/) in a copy of its own, with one compiler call over the folder's
#     sources, and each submission from its one file;
#  2. checks that the generator still writes exactly the inputs of data/secret/;
#  3. validates every input of data/ with every input validator (the library's
#     validators end with exit code 0 for a valid input);
#  4. runs every submission on every test and judges its output with the output
#     validator: `checker test.in test.ans feedback_dir < output`, exit code 42
#     accepted, 43 rejected, the message in feedback_dir/judgemessage.txt;
#  5. requires every accepted submission to pass every test, and every wrong_answer
#     submission to be rejected on at least one.
#
#   examples/florrim/run_package.sh [WORK_DIR]      (CXX picks the compiler, default g++)
#
# Prints one line per submission and exits with 1 when anything is not as it should be.
set -euo pipefail

package=$(cd "$(dirname "$0")" && pwd)
work=${1:-}
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
work=$(cd "$work" && pwd)
cxx=${CXX:-g++}
problems=0

problem() {
    echo "PROBLEM: $*" >&2
    problems=$((problems + 1))
}

# ---------------------------------------------------------------- 1. build

# build_folder FOLDER NAME: all sources of FOLDER, one call, in a copy of the folder.
build_folder() {
    local folder=$1 name=$2
    local dir=$work/build/$name
    rm -rf "$dir" && mkdir -p "$dir"
    cp -R "$folder"/. "$dir"/
    local sources=()
    for f in "$dir"/*.cpp; do sources+=("$(basename "$f")"); done
    if ! (cd "$dir" && "$cxx" -std=c++17 -O2 "${sources[@]}" -o run > compile.log 2>&1); then
        cat "$dir/compile.log" >&2
        echo "$0: $folder does not build on its own" >&2
        exit 1
    fi
    echo "$dir/run"
}

validators=()
for folder in "$package"/input_validators/*/; do
    [ -d "$folder" ] || continue
    validators+=("$(build_folder "$folder" "input_validator_$(basename "$folder")")")
done
checkers=()
for folder in "$package"/output_validators/*/; do
    [ -d "$folder" ] || continue
    checkers+=("$(build_folder "$folder" "output_validator_$(basename "$folder")")")
done
if [ ${#checkers[@]} -ne 1 ]; then
    echo "$0: expected one output validator, found ${#checkers[@]}" >&2
    exit 1
fi
checker=${checkers[0]}
[ ${#validators[@]} -gt 0 ] || problem "no input validator in input_validators/"
generator=""
if [ -d "$package/generators" ] && ls "$package"/generators/*.cpp > /dev/null 2>&1; then
    generator=$(build_folder "$package/generators" generator)
fi

declare -A submission_binary
submissions=()
for kind in accepted wrong_answer; do
    for source in "$package"/submissions/$kind/*.cpp; do
        [ -e "$source" ] || continue
        name=$kind/$(basename "$source" .cpp)
        binary=$work/build/submission_${kind}_$(basename "$source" .cpp)
        if ! "$cxx" -std=c++17 -O2 "$source" -o "$binary" 2> "$binary.log"; then
            cat "$binary.log" >&2
            echo "$0: submission $name does not build" >&2
            exit 1
        fi
        submissions+=("$name")
        submission_binary[$name]=$binary
    done
done
echo "built ${#validators[@]} input validator(s), the output validator, ${generator:+the generator, }${#submissions[@]} submission(s)"

# ---------------------------------------------------------------- 2. generated data

if [ -n "$generator" ]; then
    gen_dir=$work/generated
    rm -rf "$gen_dir" && mkdir -p "$gen_dir"
    (cd "$gen_dir" && bash "$package/generators/make_secret.sh" "$generator" > /dev/null)
    for input in "$package"/data/secret/*.in; do
        if ! cmp -s "$input" "$gen_dir/$(basename "$input")"; then
            problem "data/secret/$(basename "$input") is not what generators/make_secret.sh writes"
        fi
    done
    for input in "$gen_dir"/*.in; do
        [ -e "$package/data/secret/$(basename "$input")" ] || problem "generators/make_secret.sh writes $(basename "$input"), which is not in data/secret/"
    done
fi

# ---------------------------------------------------------------- 3. input validation

tests=()
for input in "$package"/data/sample/*.in "$package"/data/secret/*.in; do
    tests+=("$input")
    [ -f "${input%.in}.ans" ] || problem "${input#"$package"/} has no .ans file"
    for validator in "${validators[@]}"; do
        code=0
        (cd "$work" && "$validator" < "$input" > /dev/null 2> "$work/validator.err") || code=$?
        if [ "$code" -ne 0 ]; then
            problem "${input#"$package"/} is rejected by $(basename "$(dirname "$validator")"): exit $code, $(cat "$work/validator.err")"
        fi
    done
done
echo "validated ${#tests[@]} inputs"

# ---------------------------------------------------------------- 4. and 5. judging

for name in "${submissions[@]}"; do
    binary=${submission_binary[$name]}
    accepted=0
    rejected=0
    first_rejection=""
    for input in "${tests[@]}"; do
        test=${input#"$package"/data/}
        test=${test%.in}
        out=$work/out.txt
        feedback=$work/feedback
        rm -rf "$feedback" && mkdir "$feedback"
        if ! timeout 10 "$binary" < "$input" > "$out" 2> /dev/null; then
            problem "$name: run error on $test"
            continue
        fi
        code=0
        "$checker" "$input" "${input%.in}.ans" "$feedback" < "$out" 2> /dev/null || code=$?
        message=$(cat "$feedback/judgemessage.txt" 2> /dev/null || true)
        case $code in
            42) accepted=$((accepted + 1)) ;;
            43) rejected=$((rejected + 1))
                [ -n "$first_rejection" ] || first_rejection="$test: $message" ;;
            *) problem "$name on $test: the output validator ended with $code ($message)" ;;
        esac
    done
    printf '%-36s accepted %3d  rejected %3d  %s\n' "$name" "$accepted" "$rejected" "$first_rejection"
    case $name in
        accepted/*) [ "$rejected" -eq 0 ] || problem "$name is rejected on some tests" ;;
        wrong_answer/*) [ "$rejected" -gt 0 ] || problem "$name is accepted on every test" ;;
    esac
done

if [ "$problems" -ne 0 ]; then
    echo "$problems problem(s) in the package" >&2
    exit 1
fi
echo "the package is sound"
