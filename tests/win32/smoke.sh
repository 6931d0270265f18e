#!/usr/bin/env bash
# The smoke test of the Windows build: starts the real quendral.exe under Wine with
# the full word lists, types a term into it with xdotool as a user would, checks
# from outside that the term list of its first letter shows its first entry that
# begins with the term highlighted, that a screen reader reads the rows, the
# announcement and the names of the entry box and the lists (quendralprobe check),
# takes a screenshot of the window and leaves through the menu's access keys
# (Alt+M, then X).
#
# Usage: smoke.sh <program folder> <quendralprobe.exe> <screenshot.png> <term>
# Needs WINEPREFIX (a prefix made by wine-run.sh, with its virtual desktop), xdotool
# and ImageMagick's import; on no X display it runs itself on an Xvfb of its own.
set -euo pipefail

folder=$1 probe=$2 screenshot=$3 term=$4
wine_run="$(cd "$(dirname "$0")" && pwd)/wine-run.sh"

source "$(dirname "$0")/onxvfb.sh"
"$wine_run" --prefix

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/probe"
"$wine_run" "$probe" launch "$folder/quendral.exe" >"$work/probe" &
probe_pid=$!
exec 3<"$work/probe"
# The probe is a Windows program: its lines end in CR LF.
if ! IFS=$' \t\r' read -r -t 90 event shown_after left top right bottom _ <&3 || [ "$event" != shown ]; then
    echo "The main window did not come up: ${event:-nothing} ${shown_after:-}" >&2
    exit 1
fi
echo "The main window was shown ${shown_after} ms after the program was started."

# The Wine desktop is one X window; the keys go to the window that has the focus in it.
desktop=$(timeout 10 xdotool search --name 'Wine desktop$' | head -n1)
timeout 10 xdotool windowfocus --sync "$desktop"
timeout 30 xdotool type --delay 30 "$term"
"$wine_run" "$probe" check "$folder" "$term"

eval "$(xdotool getwindowgeometry --shell "$desktop")"
import -window root -crop "$((right - left))x$((bottom - top))+$((X + left))+$((Y + top))" +repage -strip "$screenshot"
echo "Screenshot: $screenshot"

timeout 10 xdotool key alt+m x
# Bounded: a program that does not end on E&xit fails the test instead of holding it.
if ! timeout 60 tail --pid="$probe_pid" -f /dev/null; then
    kill "$probe_pid" 2>/dev/null || true
    echo "quendral.exe did not end on E&xit" >&2
    exit 1
fi
status=0
wait "$probe_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "quendral.exe ended with status $status" >&2
    exit 1
fi
