#!/usr/bin/env bash
# The install test of the Windows installer, as a user without administrator
# rights meets it: in a fresh Wine prefix on an X display of its own, installs
# quendral-<version>-setup.exe silently, checks the installed files, the
# Start-menu shortcut and the entry in the list of installed programs, starts the
# installed program from the shortcut's target and types a term into it
# (smoke.sh). With the program running, the installer and the uninstaller must
# both refuse, with a status other than 0, and change nothing; the program must
# start even where the name of the mutex that tells them so is taken. Then it
# installs again over the installed copy, and uninstalls silently with the
# entry's own command: when that returns, the program, its word lists, its
# shortcut and its entry must be gone, and once the prefix's processes have ended
# (without a restart) no file and no registry value of the program is left.
#
# Usage: installer.sh <setup.exe> <quendralprobe.exe> <screenshot.png> <term> <version> <publisher>
# Needs Wine, Xvfb, xdotool and ImageMagick's import.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${QUENDRAL_INSTALLER_DISPLAY:-}" ]; then
    # Its own display: the keys that smoke.sh types go to this prefix's desktop only.
    export QUENDRAL_INSTALLER_DISPLAY=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" "$@"
fi

setup=$1 probe=$2 screenshot=$3 term=$4 version=$5 publisher=$6
wine_run="$here/wine-run.sh"

work=$(mktemp -d)
export WINEPREFIX="$work/wineprefix"
# The Wine server of the prefix ends before its files and its display go.
trap 'timeout 30 wineserver -k 2>/dev/null || true; timeout 30 wineserver -w 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Every file of the prefix's drive, and the registry as the Wine server saves it
# when it ends.
snapshot() {
    timeout 60 wineserver -w
    (cd "$WINEPREFIX/drive_c" && find . | LC_ALL=C sort) >"$1"
}

# A value of the uninstall entry, as "reg query" prints it ("    Name    REG_SZ    value").
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quendral'
entry_value() {
    "$wine_run" reg query "$uninstall_key" /v "$1" | tr -d '\r' \
        | sed -n "s/^ *$1 \{1,\}REG_[A-Z_]* \{1,\}//p"
}

"$wine_run" --prefix
snapshot "$work/before"

echo "Installing $(basename "$setup") silently"
"$wine_run" "$setup" /S

user_folder="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}"
folder="$user_folder/AppData/Local/Programs/Quendral"
[ -d "$folder" ] || fail "nothing installed in the user's local application data folder"
installed=$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | paste -sd ' ')
[ "$installed" = "COPYING.LESSER.txt COPYING.txt copyright.txt mingw-w64-runtime.txt quendral.exe uninstall.exe vorna.dl_ vornb.dl_ vornc.dl_ winpthreads.txt" ] \
    || fail "installed files: $installed"
windows_folder='C:\users\'"${USER:-$(id -un)}"'\AppData\Local\Programs\Quendral'

for expected in "DisplayName=Quendral" "DisplayVersion=$version" "Publisher=$publisher" \
    "DisplayIcon=$windows_folder\\quendral.exe,0" "InstallLocation=$windows_folder"; do
    name=${expected%%=*}
    value=$(entry_value "$name")
    [ "$value" = "${expected#*=}" ] || fail "uninstall entry: $name is \"$value\", not \"${expected#*=}\""
done
echo "The uninstall entry names Quendral $version by $publisher, with its icon."

shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quendral.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
described=$("$wine_run" "$probe" shortcut "$shortcut" | tr -d '\r')
target=$(sed -n 's/^target //p' <<<"$described")
icon=$(sed -n 's/^icon //p' <<<"$described")
[ "$target" = "$windows_folder\\quendral.exe" ] || fail "the shortcut starts \"$target\""
[ "$icon" = "$target,0" ] || fail "the shortcut's icon is \"$icon\""
echo "The Start-menu shortcut starts $target, with its icon."

# The installed program names itself, its version and its maker.
described=$("$wine_run" "$probe" version "$target" | tr -d '\r')
for expected in "ProductName Quendral" "FileVersion $version" "ProductVersion $version" "CompanyName $publisher"; do
    grep -qxF "$expected" <<<"$described" || fail "version resource: no \"$expected\" in"$'\n'"$described"
done
grep -qx "LegalCopyright Copyright (C) [0-9]\{4\} $publisher" <<<"$described" \
    || fail "version resource: no copyright of $publisher in"$'\n'"$described"
echo "The installed program's version resource names Quendral $version by $publisher."
# Its manifest, a resource of plain text, asks for the user's own rights.
grep -qa '<requestedExecutionLevel level="asInvoker"' "$folder/quendral.exe" \
    || fail "the installed program's manifest asks for no execution level of the user's own"

"$here/smoke.sh" "${target%\\*}" "$probe" "$screenshot" "$term"

grep -q "GNU GENERAL PUBLIC LICENSE" "$folder/COPYING.txt" || fail "COPYING.txt holds no GPL"
grep -q "Copyright: 2007-2008 R Robinson" "$folder/copyright.txt" || fail "copyright.txt names no source of the word lists"
grep -q "^Files: mingw-w64-libraries/winpthreads/\*"$'\r'"$" "$folder/winpthreads.txt" \
    && grep -q "^ Permission is hereby granted" "$folder/winpthreads.txt" \
    || fail "winpthreads.txt holds no notice of winpthreads with its licence"
grep -q "^Files: mingw-w64-crt/gdtoa/\*"$'\r'"$" "$folder/mingw-w64-runtime.txt" \
    && grep -q "^License: ZPL-2.1"$'\r'"$" "$folder/mingw-w64-runtime.txt" \
    || fail "mingw-w64-runtime.txt holds no notice of the run time with its licences"
echo "The licences and the copyright notices lie beside the program."

# The program's folder, its entry and its shortcut as they are, to compare.
state() {
    (cd "$folder" && find . -type f -printf '%P %s\n' | LC_ALL=C sort && md5sum -- *)
    "$wine_run" reg query "$uninstall_key" | tr -d '\r'
    if [ -f "$shortcut" ]; then echo shortcut; fi
}

# Starts the installed program through the probe ($1: launch or launch-name-taken)
# and waits until its main window is shown.
start_program() {
    rm -f "$work/probe"
    mkfifo "$work/probe"
    "$wine_run" "$probe" "$1" "$target" >"$work/probe" &
    probe_pid=$!
    exec 3<"$work/probe"
    if ! IFS=$' \t\r' read -r -t 90 event _ <&3 || [ "$event" != shown ]; then
        fail "the installed program did not come up ($1): ${event:-nothing}"
    fi
}

stop_program() {
    "$wine_run" "$probe" close
    wait "$probe_pid" || fail "the installed program ended with status $?"
    exec 3<&-
}

start_program launch
# As an older version would have left it: the installer must not get to replace anything.
"$wine_run" reg add "$uninstall_key" /v DisplayVersion /d 0.0.1 /f >/dev/null
printf 'older' >>"$folder/vornb.dl_"
running_state=$(state)
status=0
"$wine_run" "$setup" /S || status=$?
[ "$status" -ne 0 ] || fail "the installer over a running Quendral reported success"
[ "$(state)" = "$running_state" ] || fail "the installer over a running Quendral changed the installed copy:"$'\n'"$(diff <(echo "$running_state") <(state))"
echo "The installer refuses to install over a running Quendral (status $status) and changes nothing."

uninstall=$(entry_value QuietUninstallString)
uninstaller="$windows_folder\\uninstall.exe"
[ "$uninstall" = "\"$uninstaller\" /S _?=$windows_folder" ] || fail "the quiet uninstall command is \"$uninstall\""
status=0
"$wine_run" "$uninstaller" /S "_?=$windows_folder" || status=$?
[ "$status" -ne 0 ] || fail "the uninstaller of a running Quendral reported success"
[ "$(state)" = "$running_state" ] || fail "the uninstaller of a running Quendral changed the installed copy:"$'\n'"$(diff <(echo "$running_state") <(state))"
echo "The uninstaller refuses to remove a running Quendral (status $status) and changes nothing."

# Run interactively, each asks the user to close the program, again after Retry,
# and stops with nothing changed on Cancel.
for asking in "$setup" "$uninstaller _?=$windows_folder"; do
    status=0
    # shellcheck disable=SC2086 # the uninstaller's argument comes apart from its name
    "$wine_run" $asking &
    asking_pid=$!
    for button in retry cancel; do
        question=$("$wine_run" "$probe" answer "Quendral is running." "$button" | tr -d '\r') \
            || fail "$(basename "${asking%% *}") run interactively over a running Quendral asked nothing"
        [ "$question" = "asked Quendral is running. Close it, then choose Retry." ] \
            || fail "$(basename "${asking%% *}") asked: $question"
    done
    wait "$asking_pid" || status=$?
    [ "$status" -ne 0 ] || fail "$(basename "${asking%% *}") cancelled over a running Quendral reported success"
    [ "$(state)" = "$running_state" ] || fail "$(basename "${asking%% *}") cancelled over a running Quendral changed the installed copy"
done
echo "Run interactively, the installer and the uninstaller ask the user to close Quendral, and change nothing on Cancel."
stop_program

start_program launch-name-taken
stop_program
echo "The program starts even where the name of its mutex is taken."

# A file that cannot be written or deleted (another program holds it) ends either
# with a status other than 0, not with a success that left it as it was.
hold_file() {
    rm -f "$work/hold"
    mkfifo "$work/hold"
    "$wine_run" "$probe" hold "$windows_folder\\$1" 30000 >"$work/hold" &
    hold_pid=$!
    exec 4<"$work/hold"
    if ! IFS=$' \t\r' read -r -t 60 held _ <&4 || [ "$held" != held ]; then
        fail "the probe could not hold $1"
    fi
}
release_file() {
    kill "$hold_pid" 2>/dev/null || true
    wait "$hold_pid" 2>/dev/null || true
    exec 4<&-
}
hold_file vornc.dl_
status=0
"$wine_run" "$setup" /S || status=$?
release_file
[ "$status" -ne 0 ] || fail "the installer reported success with a word list that it could not write"
echo "The installer ends with status $status when it cannot write a file."

"$wine_run" "$setup" /S
[ "$(entry_value DisplayVersion)" = "$version" ] || fail "the installer over an older version left it at $(entry_value DisplayVersion)"
cmp -s "$(dirname "$setup")/bin/vornb.dl_" "$folder/vornb.dl_" || fail "the installer over an older version left its a-h list"
echo "Once the program has ended, the installer replaces the older version."

hold_file vornc.dl_
status=0
"$wine_run" "$uninstaller" /S "_?=$windows_folder" || status=$?
release_file
[ "$status" -ne 0 ] || fail "the uninstaller reported success with a word list that it could not delete"
[ -n "$(entry_value DisplayName)" ] || fail "the uninstaller that could not delete a word list removed its entry"
echo "The uninstaller ends with status $status when it cannot delete a file, and keeps its entry."
# What it had removed, the next installation puts back.
"$wine_run" "$setup" /S

echo "Uninstalling silently: $uninstall"
"$wine_run" "$uninstaller" /S "_?=$windows_folder"
# Done as it returns: only its own file and the folder may wait until it has ended.
left=""
if [ -d "$folder" ]; then
    left=$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | grep -vx uninstall.exe || true)
fi
[ -z "$left" ] || fail "the uninstaller returned before it had removed: $left"
[ ! -e "$shortcut" ] || fail "the uninstaller returned before it had removed the shortcut"
if "$wine_run" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstaller returned before it had removed its entry"
fi
echo "When the uninstaller returns, the program, its lists, its shortcut and its entry are gone."
# No restart: what is left once the prefix's processes have ended stays.
snapshot "$work/after"

left=$(diff "$work/before" "$work/after" || true)
[ -z "$left" ] || fail "the files before the install and after the uninstall differ:"$'\n'"$left"
if grep -il quendral "$WINEPREFIX"/*.reg; then
    fail "the registry still names Quendral: $(grep -i quendral "$WINEPREFIX"/*.reg)"
fi
echo "After the uninstall no file and no registry value of Quendral is left."
