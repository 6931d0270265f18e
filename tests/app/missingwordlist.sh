#!/usr/bin/env bash
# The real program, started beside its word lists with the i-q list missing, on an
# X server of its own: it must tell why in a message box and on standard error,
# and end with a failure status once the message is answered.
# Usage: missingwordlist.sh PROGRAM_DIR   (run under xvfb-run; needs xdotool)
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir/quendral" "$source_dir/vornb.dl_" "$source_dir/vorna.dl_" "$work/"

"$work/quendral" 2>"$work/stderr" &
program=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Quendral$' >/dev/null 2>&1 && break
    sleep 0.1
done
# Without a window manager the keyboard goes to the window under the pointer; the
# message box stands in the middle of the screen.
xdotool mousemove 400 300
xdotool key Return
status=0
wait "$program" || status=$?

expected="Cannot open word-list file 'vornc.dl_' in $work: No such file or directory"
if [ "$status" -ne 1 ]; then
    echo "exit status $status, expected 1" >&2
    exit 1
fi
if ! grep -qxF "$expected" "$work/stderr"; then
    echo "standard error did not hold: $expected" >&2
    cat "$work/stderr" >&2
    exit 1
fi
echo "ended with status 1 and: $expected"
