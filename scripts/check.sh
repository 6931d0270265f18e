#!/usr/bin/env bash
# The static checks over the project's own code, each with its committed
# configuration: clang-format (.clang-format), clang-tidy (.clang-tidy, and the
# .clang-tidy files of the folders below it) and cppcheck (.cppcheck-suppressions).
# Runs them all and exits non-zero when any of them finds something. The code of
# the Windows build (platform/win32/, tests/win32/, packaging/windows/,
# app/winmain.cpp) is checked with the compile commands of a cross build of its
# own, as clang sees it for the target i686-w64-mingw32 with MinGW-w64's headers.
set -euo pipefail
cd "$(dirname "$0")/.."

root=$PWD
jobs=$(nproc)
folders=(app assets bench core platform suggest tests tools ui)
build=build/check
windows_build=build/check-windows
failed=()

# The compiler of cmake/i686-w64-mingw32.cmake, that of the POSIX thread model.
windows_compiler=i686-w64-mingw32-g++-posix
if ! command -v "$windows_compiler" >/dev/null; then
    echo "The static checks read the Windows code with the MinGW-w64 cross compiler's headers:" \
        "install g++-mingw-w64-i686-posix (scripts/setup.sh test does)." >&2
    exit 1
fi

# The C++ files of the project, tracked or new, but none that git ignores.
sources() {
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u
}

# The project's own sources among the units of a tree's compile commands.
unitsOf() {
    sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$1/compile_commands.json" | sed -n "s|^$root/||p" \
        | grep -v -E '^build/' | sort -u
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
    -DQUENDRAL_BUILD_FUZZERS=ON -DQUENDRAL_BUILD_ASSET_DRAWER=ON -DQUENDRAL_BUILD_BENCH=ON \
    -DCMAKE_GLOBAL_AUTOGEN_TARGET=ON >/dev/null
cmake --build "$build" --target autogen --parallel "$jobs" >/dev/null
# The cross build's tree, configured only: its word lists are not needed.
# Its include paths go on the command line, where clang-tidy reads them.
cmake -S . -B "$windows_build" --no-warn-unused-cli -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=Debug \
    -DBUILD_TESTING=ON -DQUENDRAL_WORDLIST_DIR="$root/$windows_build/no-word-lists" \
    -DCMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES=OFF >/dev/null
# clang for the MinGW target, with the C++ library and the Windows headers that
# the cross compiler uses.
windows_arguments=(--extra-arg=--target=i686-w64-mingw32)
while read -r directory; do
    case $directory in
    */include/c++* | */i686-w64-mingw32/include) windows_arguments+=("--extra-arg=-isystem$(realpath "$directory")") ;;
    esac
done < <("$windows_compiler" -E -x c++ -v - </dev/null 2>&1 | sed -n '/^#include <...> search starts here:$/,/^End of search list\.$/s/^ //p')

mapfile -t units < <(unitsOf "$build")
mapfile -t windows_units < <(unitsOf "$windows_build" | grep -E '^(platform/win32|tests/win32|packaging/windows)/|^app/winmain\.cpp$')
logs="$build/clang-tidy"
rm -rf "$logs"
mkdir -p "$logs"
export TIDY_LOGS="$logs"
# A header is read through its layer's include root too (build/<tree>/include/<layer>/).
export TIDY_HEADERS="^$root/(build/[^/]+/include/[^/]+/)?($(IFS='|'; echo "${folders[*]}"))/"
# tidy_one TREE FILE [ARGUMENT...]: prints FILE when clang-tidy finds something in it.
tidy_one() {
    local tree=$1 unit=$2 log
    shift 2
    log="$TIDY_LOGS/$(echo "$unit" | tr '/' '_').log"
    if ! clang-tidy -p "$tree" --quiet --header-filter="$TIDY_HEADERS" "$@" "$unit" >"$log" 2>&1; then
        echo "$unit"
    fi
}
export -f tidy_one
mapfile -t tidy_failures < <(
    printf '%s\n' "${units[@]}" | xargs -P "$jobs" -I{} bash -c 'tidy_one "$@"' _ "$build" {}
    printf '%s\n' "${windows_units[@]}" | xargs -P "$jobs" -I{} bash -c 'tidy_one "$@"' _ "$windows_build" {} \
        "${windows_arguments[@]}"
)
if [ ${#tidy_failures[@]} -gt 0 ]; then
    for unit in "${tidy_failures[@]}"; do
        grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$logs/$(echo "$unit" | tr '/' '_').log" >&2
    done
    failed+=(clang-tidy)
fi

echo "cppcheck"
# The Windows code is checked as the cross compiler sees it, with _WIN32 defined,
# and with doctest's header as the cross build copies it, for the tests' macros.
mkdir -p "$build/cppcheck" "$windows_build/cppcheck"
cppcheck_options=(--std=c++20 --language=c++ --enable=warning,style,performance,portability --inline-suppr
    --suppressions-list=.cppcheck-suppressions --error-exitcode=1 --quiet -j "$jobs" -I .
    --template='{file}:{line}: {severity} [{id}] {message}')
if ! cppcheck "${cppcheck_options[@]}" --library=qt --cppcheck-build-dir="$build/cppcheck" \
    -i platform/win32 -i tests/win32 -i app/winmain.cpp "${folders[@]}"; then
    failed+=(cppcheck)
fi
if ! cppcheck "${cppcheck_options[@]}" --library=windows --platform=win32W -D_WIN32 -DUNICODE -D_UNICODE \
    --cppcheck-build-dir="$windows_build/cppcheck" -I tests -I "$windows_build/tests/win32/doctest-include" \
    platform/win32 tests/win32 packaging/windows app/winmain.cpp; then
    failed+=("cppcheck (Windows)")
fi

if [ ${#failed[@]} -gt 0 ]; then
    echo "Static checks failed: ${failed[*]}" >&2
    exit 1
fi
echo "Static checks passed."
