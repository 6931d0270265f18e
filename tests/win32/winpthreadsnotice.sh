#!/usr/bin/env bash
# Checks the step that takes the notice of winpthreads from Debian's copyright
# file (cmake/winpthreadsnotice.cmake): from the installed file it writes the
# library's paragraphs with the text of each licence they name, and nothing of the
# other libraries or of the library's tests; from a file that lacks the library's
# paragraphs, a licence's text or the file itself, it fails, naming what is missing,
# and writes no notice.
#
# Usage: winpthreadsnotice.sh <cmake> <winpthreadsnotice.cmake> <Debian's copyright file> <work folder>
set -euo pipefail

cmake=$1 script=$2 installed=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Runs the step; prints its messages. Usage: notice <copyright file> <notice file>
notice() {
    "$cmake" -DCOPYRIGHT="$1" -DNOTICE="$2" -P "$script" 2>&1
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

# Small files of the same format, each lacking one thing. Each row: the name of
# the case, the text of the copyright file, what the failure must name.
one_paragraph='Files: mingw-w64-libraries/winpthreads/*
Copyright: 2011 someone
License: expat'
expat_text='License: expat
 Some permission.'
cases=(
    "without the library's paragraphs"
    $'Format: x\n\nFiles: *\nCopyright: 2009 someone\nLicense: expat\n\n'"$expat_text"
    'no paragraph for the files of winpthreads'

    "only the library's tests"
    $'Files: mingw-w64-libraries/winpthreads/tests_pthread/*\nCopyright: 1998 someone\nLicense: expat\n\n'"$expat_text"
    'no paragraph for the files of winpthreads'

    "a licence named without its text"
    $'Format: x\n\n'"$one_paragraph"$'\n\nLicense: ISC\n Other words.'
    'holds no text of it'

    "a paragraph of the library without a licence"
    $'Files: mingw-w64-libraries/winpthreads/src/x.c\nCopyright: 2011 someone\n\n'"$expat_text"
    'names no licence'
)
for ((row = 0; row < ${#cases[@]}; row += 3)); do
    name=${cases[row]} copyright="$work/case$row.copyright" out="$work/case$row.txt"
    printf '%s\n' "${cases[row + 1]}" >"$copyright"
    if messages=$(notice "$copyright" "$out"); then
        fail "$name: the step succeeded"
    elif ! grep -qF -- "${cases[row + 2]}" <<<"$messages"; then
        fail "$name: the failure does not say \"${cases[row + 2]}\":"$'\n'"$messages"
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
echo "The notice of winpthreads is taken whole from $installed, and every missing part stops the step."
