#!/usr/bin/env bash
# Checks the 'Florrim' package as the tools that check ICPC-format packages do, and
# judges it the way a judge does, from its files alone:
#
#  1. builds each program folder (input_validators/*, output_validators/*,
#     generators/) in a copy of its own, with one compiler call over the folder's
#     sources, and each submission from its one file;
#  2. the package itself: a statement problem_statement/problem.en.tex, a
#     problem.yaml of the legacy format (no problem_format_version), and no test
#     input that repeats another anywhere in data/;
#  3. generators/generators.yaml rebuilds data/: every test it names is exactly what
#     the generator writes for it, its answer what the reference solution writes,
#     and every test of data/ is named there;
#  4. every input validator ends with 42 on every input of data/ and with 43 on
#     each malformed input of a fixed list;
#  5. runs every submission on every test (sample first, then secret, in name
#     order) and judges its output as a judge does, with problem.yaml's
#     validator_flags after the feedback directory:
#     `checker test.in test.ans feedback_dir FLAGS... < output`, exit code 42
#     accepted, 43 rejected; the message must be in feedback_dir/judgemessage.txt;
#  6. every accepted submission passes every test; every wrong_answer submission's
#     first failing test is a rejection by the output validator (not a crash or a
#     timeout).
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
    # -L: the folders reach the package's one copy of zelkor.h through symlinks
    cp -RL "$folder"/. "$dir"/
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

# ---------------------------------------------------------------- 2. the package

[ -f "$package/problem_statement/problem.en.tex" ] || problem "no statement problem_statement/problem.en.tex"
grep -q '\\problemname{' "$package/problem_statement/problem.en.tex" 2> /dev/null ||
    problem "problem_statement/problem.en.tex names no \\problemname"
grep -q '^problem_format_version:' "$package/problem.yaml" &&
    problem "problem.yaml names a problem_format_version: the legacy format has none"
# The words the judge appends after the feedback directory.
read -r -a validator_flags <<< "$(sed -n 's/^validator_flags:[[:space:]]*//p' "$package/problem.yaml")"

tests=()
for input in "$package"/data/sample/*.in "$package"/data/secret/*.in; do
    tests+=("$input")
    [ -f "${input%.in}.ans" ] || problem "${input#"$package"/} has no .ans file"
done
duplicates=$(cd "$package" && md5sum data/*/*.in | sort | uniq -w32 -D | awk '{print $2}' | tr '\n' ' ')
[ -z "$duplicates" ] || problem "test inputs that repeat one another: $duplicates"

# ---------------------------------------------------------------- 3. generated data

reference=""
for name in "${submissions[@]}"; do
    case $name in accepted/*) reference=${submission_binary[$name]}; break ;; esac
done
if [ -f "$package/generators/generators.yaml" ]; then
    [ -n "$generator" ] || problem "generators/generators.yaml but no generator in generators/"
    # The form this package writes: a folder line "  sample:" or "  secret:", then
    # one line per test "      'NAME': generator.cpp ARGS...".
    declare -A listed
    gen_dir=$work/generated
    rm -rf "$gen_dir" && mkdir -p "$gen_dir"
    folder=""
    while IFS= read -r line; do
        if [[ $line =~ ^\ \ ([a-z_]+):[[:space:]]*$ ]]; then
            folder=${BASH_REMATCH[1]}
        elif [[ $line =~ ^\ +\'([^\']+)\':\ generator\.cpp(.*)$ ]] && [ -n "$folder" ]; then
            test=$folder/${BASH_REMATCH[1]}
            read -r -a args <<< "${BASH_REMATCH[2]}"
            listed[$test]=1
            if ! (cd "$gen_dir" && timeout 10 "$generator" "${args[@]}" > "$gen_dir/test.in" 2> "$gen_dir/gen.err"); then
                problem "generators.yaml: the generator fails for $test: $(cat "$gen_dir/gen.err")"
            elif ! cmp -s "$gen_dir/test.in" "$package/data/$test.in"; then
                problem "data/$test.in is not what generators.yaml writes for it"
            elif [ -n "$reference" ]; then
                timeout 10 "$reference" < "$gen_dir/test.in" > "$gen_dir/test.ans" 2> /dev/null || true
                cmp -s "$gen_dir/test.ans" "$package/data/$test.ans" ||
                    problem "data/$test.ans is not what the reference solution writes"
            fi
        fi
    done < "$package/generators/generators.yaml"
    for input in "${tests[@]}"; do
        test=${input#"$package"/data/}
        [ -n "${listed[${test%.in}]:-}" ] || problem "data/$test is not named in generators/generators.yaml"
    done
else
    problem "no generators/generators.yaml"
fi

# ---------------------------------------------------------------- 4. input validation

# Inputs that every validator must reject, each with its name.
invalid_names=(empty one-line lower-case unknown-colour trailing-space crlf no-final-line-end third-line
    empty-line-after leading-space)
invalid_inputs=("" $'RED\n' $'red\nBLUE\n' $'RED\nPINK\n' $'RED \nBLUE\n' $'RED\r\nBLUE\r\n' $'RED\nBLUE'
    $'RED\nBLUE\nRED\n' $'RED\nBLUE\n\n' $' RED\nBLUE\n')
for validator in "${validators[@]}"; do
    vname=$(basename "$(dirname "$validator")")
    for input in "${tests[@]}"; do
        code=0
        (cd "$work" && "$validator" < "$input" > /dev/null 2> "$work/validator.err") || code=$?
        [ "$code" -eq 42 ] ||
            problem "${input#"$package"/} is not accepted by $vname: exit $code (42 expected), $(cat "$work/validator.err")"
    done
    for i in "${!invalid_names[@]}"; do
        printf '%s' "${invalid_inputs[$i]}" > "$work/invalid.in"
        code=0
        (cd "$work" && "$validator" < "$work/invalid.in" > /dev/null 2> "$work/validator.err") || code=$?
        [ "$code" -eq 43 ] ||
            problem "the invalid input '${invalid_names[$i]}' is not rejected by $vname: exit $code (43 expected)"
        [ -s "$work/validator.err" ] || problem "$vname rejects '${invalid_names[$i]}' without a message"
    done
done
echo "checked the statement, problem.yaml, generators.yaml and ${#tests[@]} tests; validated them and ${#invalid_names[@]} invalid inputs"

# ---------------------------------------------------------------- 5. and 6. judging

for name in "${submissions[@]}"; do
    binary=${submission_binary[$name]}
    accepted=0
    rejected=0
    first_rejection=""
    first_failure=""
    for input in "${tests[@]}"; do
        test=${input#"$package"/data/}
        test=${test%.in}
        out=$work/out.txt
        feedback=$work/feedback
        rm -rf "$feedback" && mkdir "$feedback"
        run_code=0
        timeout 10 "$binary" < "$input" > "$out" 2> /dev/null || run_code=$?
        if [ "$run_code" -ne 0 ]; then
            [ -n "$first_failure" ] || first_failure="$test: $([ "$run_code" -eq 124 ] && echo timeout || echo "run error $run_code")"
            continue
        fi
        code=0
        "$checker" "$input" "${input%.in}.ans" "$feedback" "${validator_flags[@]}" < "$out" 2> /dev/null || code=$?
        [ -f "$feedback/judgemessage.txt" ] ||
            problem "$name on $test: the output validator wrote no judgemessage.txt (flags: ${validator_flags[*]:-none})"
        message=$(cat "$feedback/judgemessage.txt" 2> /dev/null || true)
        case $code in
            42) accepted=$((accepted + 1)) ;;
            43) rejected=$((rejected + 1))
                [ -n "$first_rejection" ] || first_rejection="$test: $message"
                [ -n "$first_failure" ] || first_failure="$test: wrong answer" ;;
            *) problem "$name on $test: the output validator ended with $code ($message)" ;;
        esac
    done
    printf '%-36s accepted %3d  rejected %3d  %s\n' "$name" "$accepted" "$rejected" "$first_rejection"
    case $name in
        accepted/*) [ -z "$first_failure" ] || problem "$name fails on $first_failure" ;;
        wrong_answer/*)
            if [ -z "$first_failure" ]; then
                problem "$name is accepted on every test"
            elif [[ $first_failure != *": wrong answer" ]]; then
                problem "$name should get wrong answer, but its first failure is $first_failure"
            fi ;;
    esac
done

if [ "$problems" -ne 0 ]; then
    echo "$problems problem(s) in the package" >&2
    exit 1
fi
echo "the package is sound"
