#!/usr/bin/env bash
# The static checks over the project's own code, each with its committed
# configuration: clang-format (.clang-format), clang-tidy (.clang-tidy, and
# tests/.clang-tidy for the tests) and cppcheck (.cppcheck-suppressions). Runs
# them all and exits non-zero when any of them finds something.
# bench/, platform/win32/ and tests/win32/ are left out while they are written.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD
jobs=$(nproc)
excluded='^(bench|platform/win32|tests/win32)/'
folders=(app assets core platform tests tools ui)
build=build/check
failed=()

# The C++ files of the project, tracked or new, but none that git ignores.
sources() {
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v -E "$excluded" | sort -u
}

echo "clang-format"
mapfile -t files < <(sources)
if ! clang-format --dry-run -Werror "${files[@]}"; then
    failed+=(clang-format)
fi

echo "clang-tidy"
# A tree of its own, configured with clang and with every optional target, so
# that the compile commands cover all the code; only the generated sources
# (moc) are built.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON \
    -DQUENDRAL_BUILD_FUZZERS=ON -DQUENDRAL_BUILD_ASSET_DRAWER=ON -DCMAKE_GLOBAL_AUTOGEN_TARGET=ON >/dev/null
cmake --build "$build" --target autogen --parallel "$jobs" >/dev/null
mapfile -t units < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" \
    | sed -n "s|^$root/||p" | grep -v -E "$excluded|^build/" | sort -u)
logs="$build/clang-tidy"
rm -rf "$logs"
mkdir -p "$logs"
export TIDY_BUILD="$build" TIDY_LOGS="$logs"
export TIDY_HEADERS="^$root/($(IFS='|'; echo "${folders[*]}"))/"
tidy_one() {
    local log
    log="$TIDY_LOGS/$(echo "$1" | tr '/' '_').log"
    if ! clang-tidy -p "$TIDY_BUILD" --quiet --header-filter="$TIDY_HEADERS" "$1" >"$log" 2>&1; then
        echo "$1"
    fi
}
export -f tidy_one
mapfile -t tidy_failures < <(printf '%s\n' "${units[@]}" | xargs -P "$jobs" -I{} bash -c 'tidy_one "$1"' _ {})
if [ ${#tidy_failures[@]} -gt 0 ]; then
    for unit in "${tidy_failures[@]}"; do
        grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$logs/$(echo "$unit" | tr '/' '_').log" >&2
    done
    failed+=(clang-tidy)
fi

echo "cppcheck"
mkdir -p "$build/cppcheck"
if ! cppcheck --std=c++20 --language=c++ --library=qt --enable=warning,style,performance,portability \
    --inline-suppr --suppressions-list=.cppcheck-suppressions --error-exitcode=1 --quiet -j "$jobs" \
    --cppcheck-build-dir="$build/cppcheck" -I . -i bench -i platform/win32 -i tests/win32 \
    --template='{file}:{line}: {severity} [{id}] {message}' "${folders[@]}"; then
    failed+=(cppcheck)
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "Static checks failed: ${failed[*]}" >&2
    exit 1
fi
echo "Static checks passed."
