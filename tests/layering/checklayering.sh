#!/usr/bin/env bash
# The layering of the source, checked on every #include of the program's layers:
#
#   core/            the standard library and core/ only
#   suggest/         that, and suggest/
#   platform/        (the interface) that, and core/
#   platform/qt/     that, and Qt
#   platform/win32/  that, and the Windows API (and the program's Windows resources)
#   ui/              the interface, core/, suggest/ and ui/: no backend and no toolkit
#   app/             ui/ and what it may include; only main.cpp and winmain.cpp,
#                    which pick the backend, include one
#
# The reading of files (platform/fileinput.cpp) may also give the system a hint
# on the memory it reads into (<sys/mman.h>, where the system has it).
#
# A header in angle brackets counts as the standard library's when its name is
# one of the standard library's: lower case, without a folder or an extension
# (<vector>, <cstdint>). <QString>, <QtCore/qstring.h> and <windows.h> are not.
# Prints each include that breaks the rule and exits 1 when there is any.
# Usage: checklayering.sh [SOURCE_ROOT]   (default: the repository's root)
set -euo pipefail
root=${1:-$(dirname "$0")/../..}
cd "$root"

# The layers that each folder may include, by their folders; "std" is the
# standard library, "qt" Qt's headers and "windows" those of the Windows API.
declare -A allowed=(
    [core]="core std"
    [suggest]="suggest core std"
    [platform]="platform core std"
    [platform/qt]="platform/qt platform core std qt"
    [platform/win32]="platform/win32 platform core std windows assets/windows"
    [ui]="ui platform suggest core std"
    [app]="app ui platform suggest core std"
)
# The files that wire a backend in, and what they may include besides.
declare -A entryPoints=(
    [app/main.cpp]="platform/qt qt"
    [app/winmain.cpp]="platform/win32 windows"
)
# The files that talk to the system below the standard library, and how.
declare -A systemCalls=(
    [platform/fileinput.cpp]="posix"
)

# The layer of a folder of the source, as the keys of `allowed` name them.
layerOf() {
    case $1 in
    platform/qt | platform/qt/*) echo platform/qt ;;
    platform/win32 | platform/win32/*) echo platform/win32 ;;
    *) echo "${1%%/*}" ;;
    esac
}

# What an included header belongs to: a layer (a folder of the source), std, qt,
# windows, posix, or "other".
kindOfHeader() {
    local file=$1 header=$2 delimiter=$3
    if [ "$delimiter" = '"' ]; then
        # As the compiler looks: beside the including file first, then from the root.
        local path=$header
        if [ -e "$(dirname "$file")/$header" ]; then
            path=$(realpath --relative-to=. "$(dirname "$file")/$header")
        fi
        case $path in
        assets/windows/*) echo assets/windows ;;
        # What moc makes of a Qt source file, included at its end.
        *.moc) echo qt ;;
        */*) layerOf "$(dirname "$path")" ;;
        *) echo other ;;
        esac
        return
    fi
    case $header in
    Q* | qt*/* | Qt*/*) echo qt ;;
    sys/mman.h) echo posix ;;
    windows.h | commctrl.h | shellapi.h | windowsx.h | winuser.h | wingdi.h | shlobj.h | objbase.h | oleacc.h) echo windows ;;
    *[!a-z0-9_]*) echo other ;;
    *) echo std ;;
    esac
}

failures=0
while IFS= read -r file; do
    layer=$(layerOf "$(dirname "$file")")
    permitted=" ${allowed[$layer]} ${entryPoints[$file]:-} ${systemCalls[$file]:-} "
    while IFS=: read -r line include; do
        if [[ $include =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]]; then
            delimiter=${BASH_REMATCH[1]}
            header=${BASH_REMATCH[2]}
            kind=$(kindOfHeader "$file" "$header" "$delimiter")
            closing='"'
            [ "$delimiter" = '<' ] && closing='>'

            if [[ $permitted != *" $kind "* ]]; then
                echo "$file:$line: $layer/ must not include $delimiter$header$closing (${kind})" >&2
                failures=$((failures + 1))
            fi
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find core suggest platform ui app -name '*.h' -o -name '*.cpp' | sort)

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) break the layering" >&2
    exit 1
fi
echo "The includes of core/, suggest/, platform/, ui/ and app/ keep the layering."
