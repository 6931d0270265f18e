#!/usr/bin/env bash
# The pointer test of the Windows build: the real quendral.exe under Wine, with an
# a-h word list large enough that the load takes a second or more, and the X
# pointer resting where the splash comes up. Sampled from outside (xpointer), the
# pointer must turn into the busy one, and stay it until the main window is shown.
# Ended from its menu right after, the program must end with status 0.
# The busy pointer is told from the arrows by its hot spot, which lies inside it,
# where an arrow's lies at its tip (and Wine's empty pointer is 1 x 1).
#
# Usage: pointer.sh <program folder> <quendralprobe.exe> <xpointer>
# Needs WINEPREFIX (a prefix made by wine-run.sh, with its virtual desktop) and
# xdotool; on no X display it runs itself on an Xvfb of its own.
set -euo pipefail

folder=$1 probe=$2 xpointer=$3
wine_run="$(cd "$(dirname "$0")" && pwd)/wine-run.sh"

source "$(dirname "$0")/onxvfb.sh"
"$wine_run" --prefix

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$folder/quendral.exe" "$folder/vornc.dl_" "$folder/vorna.dl_" "$work/"
for _ in $(seq 80); do cat "$folder/vornb.dl_"; done >"$work/vornb.dl_"

mkfifo "$work/probe"
"$wine_run" "$probe" launch "$work/quendral.exe" >"$work/probe" &
probe_pid=$!
exec 3<"$work/probe"

# The splash comes up in the middle of the Wine desktop: the pointer rests there
# from the moment the desktop is up, before the splash or soon after it.
desktop=
for attempt in $(seq 300); do
    desktop=$(xdotool search --name 'Wine desktop$' 2>/dev/null | head -n1) && [ -n "$desktop" ] && break
    sleep 0.02
done
[ -n "$desktop" ] || { echo "The Wine desktop did not come up" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$desktop")"
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))"
"$xpointer" 60000 20 >"$work/pointer" &
sampler_pid=$!

if ! IFS=$' \t\r' read -r -t 90 event shown_after _ _ _ _ shown_at <&3 || [ "$event" != shown ]; then
    echo "The main window did not come up: ${event:-nothing} ${shown_after:-}" >&2
    exit 1
fi
kill "$sampler_pid"
wait "$sampler_pid" 2>/dev/null || true
# Ended from its menu at once, while the suggestions' index of the large list is
# still being built on a thread of its own: the program stops that build and ends
# as after any other run.
timeout 10 xdotool key alt+m x
status=0
wait "$probe_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "quendral.exe ended with status $status after Exit, while its suggestions' index was built" >&2
    exit 1
fi

# From its first sample the busy pointer stays until the main window is shown;
# the last 150 ms before it, in which the splash goes and the main window comes,
# are not counted.
awk -v shown="$shown_at" '
    $1 > shown - 0.15 { exit }
    {
        split($2, size, "x"); split($3, hot, ",")
        busy = size[1] > 1 && hot[1] * 4 >= size[1] && hot[2] * 4 >= size[2]
        if (busy) { ++seen; first = 1 }
        else if (first) { ++lost; if (!lostAt) { lostAt = $1; lostSample = $0 } }
        ++samples
    }
    END {
        printf "%d samples before the main window was shown, %d of them the busy pointer, %d lost after it came\n", samples, seen, lost
        if (seen < 20 || lost > 0) {
            if (lostAt) printf "first sample without it, %.3f s before the main window: %s\n", shown - lostAt, lostSample
            exit 1
        }
    }' "$work/pointer"
