#!/usr/bin/env bash
# Checks the step that takes the notices of winpthreads and of the C run time from
# Debian's copyright file (cmake/mingwnotice.cmake): from the installed file it
# writes the part's paragraphs with the text of each licence they name, and nothing
# of the other libraries or of the library's tests; from a file that lacks the
# part's paragraphs, a licence's text or the file itself, it fails, naming what is
# missing, and writes no notice.
#
# Usage: mingwnotice.sh <cmake> <mingwnotice.cmake> <Debian's copyright file> <work folder>
set -euo pipefail

cmake=$1 script=$2 installed=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the step; prints its messages on one line, as CMake folds them at any
# space. Usage: notice <copyright file> <notice file> [part]
notice() {
    "$cmake" -DCOPYRIGHT="$1" -DNOTICE="$2" ${3:+-DPART="$3"} -P "$script" 2>&1 | tr -s ' \n' ' '
}

# The installed file: the library's paragraphs, each licence's text once, Windows line ends.
out="$work/installed.txt"
notice "$installed" "$out" >/dev/null || fail "no notice from $installed"
text=$(tr -d '\r' <"$out")
for expected in 'Files: mingw-w64-libraries/winpthreads/*' 'License: expat' \
    ' Permission is hereby granted, free of charge, to any person obtaining' \
    'Copyright: 2010 Lockless Inc.' '  * Neither the name of Lockless Inc. nor the names of its'; do
    grep -qxF -- "$expected" <<<"$text" || fail "the notice lacks the line \"$expected\""
done
for unexpected in 'tests_pthread' 'winstorecompat' 'License: ZPL-2.1' 'License: LGPL-2+'; do
    ! grep -qF -- "$unexpected" <<<"$text" || fail "the notice holds \"$unexpected\""
done
[ "$(grep -cxF 'License: expat' <<<"$text")" -eq 2 ] \
    || fail "the expat licence is not named once and written once"
[ "$(grep -c $'\r$' "$out")" -eq "$(wc -l <"$out")" ] || fail "the notice's lines do not end in CR LF"

# The run time's notice from the installed file: the paragraph of the files not
# named otherwise and gdtoa's, with their licences, and nothing of the libraries.
out="$work/runtime.txt"
notice "$installed" "$out" runtime >/dev/null || fail "no notice of the run time from $installed"
text=$(tr -d '\r' <"$out")
for expected in 'Files: *' 'License: ZPL-2.1' 'Files: mingw-w64-crt/gdtoa/*' 'License: Lucent' \
    '    2. Redistributions in binary form must reproduce the accompanying'; do
    grep -qxF -- "$expected" <<<"$text" || fail "the run time's notice lacks the line \"$expected\""
done
for unexpected in 'winpthreads/' 'mingw-w64-headers' 'License: LGPL-2.1+' 'License: expat'; do
    ! grep -qF -- "$unexpected" <<<"$text" || fail "the run time's notice holds \"$unexpected\""
done
if messages=$(notice "$installed" "$work/nopart.txt" threads); then
    fail "the step succeeded for a part it does not know"
elif ! grep -qF 'PART is winpthreads or runtime' <<<"$messages"; then
    fail "the failure for an unknown part does not name the parts:"$'\n'"$messages"
fi

# Small files of the same format, each lacking one thing. Each row: the name of
# the case, the part, the text of the copyright file, what the failure must name.
one_paragraph='Files: mingw-w64-libraries/winpthreads/*
Copyright: 2011 someone
License: expat'
expat_text='License: expat
 Some permission.'
cases=(
    "without the library's paragraphs" winpthreads
    $'Format: x\n\nFiles: *\nCopyright: 2009 someone\nLicense: expat\n\n'"$expat_text"
    'no paragraph for the files of winpthreads'

    "only the library's tests" winpthreads
    $'Files: mingw-w64-libraries/winpthreads/tests_pthread/*\nCopyright: 1998 someone\nLicense: expat\n\n'"$expat_text"
    'no paragraph for the files of winpthreads'

    "a licence named without its text" winpthreads
    $'Format: x\n\n'"$one_paragraph"$'\n\nLicense: ISC\n Other words.'
    'holds no text of it'

    "a paragraph of the library without a licence" winpthreads
    $'Files: mingw-w64-libraries/winpthreads/src/x.c\nCopyright: 2011 someone\n\n'"$expat_text"
    'names no licence'

    "the run time without its paragraphs" runtime
    $'Format: x\n\n'"$one_paragraph"$'\n\n'"$expat_text"
    'no paragraph for the files of the MinGW-w64 run time'

    "the run time's licence named without its text" runtime
    $'Files: *\nCopyright: 2009 someone\nLicense: ZPL-2.1\n\n'"$expat_text"
    'holds no text of it'
)
for ((row = 0; row < ${#cases[@]}; row += 4)); do
    name=${cases[row]} part=${cases[row + 1]} copyright="$work/case$row.copyright" out="$work/case$row.txt"
    printf '%s\n' "${cases[row + 2]}" >"$copyright"
    if messages=$(notice "$copyright" "$out" "$part"); then
        fail "$name: the step succeeded"
    elif ! grep -qF -- "${cases[row + 3]}" <<<"$messages"; then
        fail "$name: the failure does not say \"${cases[row + 3]}\":"$'\n'"$messages"
    fi
    [ ! -e "$out" ] || fail "$name: a notice was written"
done

# The small file with the licence's text gives a notice with it, also where a
# line of blanks alone parts the paragraphs.
for separator in '' '   ' $'\t'; do
    copyright="$work/complete.copyright" out="$work/complete.txt"
    rm -f "$out"
    printf '%s\n' $'Format: x\n\n'"$one_paragraph"$'\n'"$separator"$'\n'"$expat_text" >"$copyright"
    notice "$copyright" "$out" >/dev/null || fail "no notice from a complete small file (separator \"$separator\")"
    grep -qxF ' Some permission.' <(tr -d '\r' <"$out" 2>/dev/null) \
        || fail "the small file's licence text is not in its notice (separator \"$separator\")"
    ! tr -d '\r' <"$out" | grep -qE $'^[ \t]+$' \
        || fail "the line of blanks stayed in the notice, not taken as a separator (\"$separator\")"
done

# No file at all.
if messages=$(notice "$work/absent" "$work/absent.txt"); then
    fail "the step succeeded without a copyright file"
elif ! grep -qF "$work/absent" <<<"$messages"; then
    fail "the failure without a copyright file does not name it:"$'\n'"$messages"
fi

[ "$failures" -eq 0 ] || exit 1
echo "The notices of winpthreads and of the run time are taken whole from $installed, and every missing part stops the step."
