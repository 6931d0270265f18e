#!/bin/sh
# Runs a Windows program under Wine: in the Wine prefix that WINEPREFIX names
# (made on first use), on the X display of the environment or, without one, on
# an Xvfb of its own, and never longer than QUENDRAL_WINE_TIMEOUT seconds (120),
# since Wine waits for ever for a display that does not answer.
#
# Usage: wine-run.sh program.exe [argument...]      (the tests' emulator)
#        wine-run.sh --prefix                         (only makes the prefix)
set -eu

: "${WINEPREFIX:?wine-run.sh needs WINEPREFIX, the Wine prefix to run in}"
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono and no Gecko, which a new prefix would offer to download, and no menu
# entries or file types of the prefix's programs in the user's desktop.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
limit="${QUENDRAL_WINE_TIMEOUT:-120}"

if [ -z "${DISPLAY:-}" ]; then
    # The Wine server outlives the program by a few seconds; it must not outlive
    # its display, or the next program finds it talking to a dead X server.
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
        sh -c '"$0" "$@"; status=$?; timeout 30 wineserver -w; exit $status' "$0" "$@"
fi

# The prefix runs every program in a Wine desktop of its own, one X window in which
# Wine draws the windows' frames itself: no window manager is needed, and hiding a
# window does not wait for one (without it Wine waits two seconds each time).
ready="$WINEPREFIX/quendral-prefix-ready"
if [ ! -f "$ready" ]; then
    mkdir -p "$WINEPREFIX"
    timeout -k 10 "$limit" wineboot --init
    timeout -k 10 "$limit" wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
    timeout -k 10 "$limit" wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null
    # The symbols of the caption buttons, from Debian's fonts-wine, which this Wine
    # does not find by itself.
    if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    timeout 30 wineserver -w
    touch "$ready"
fi
[ "${1:-}" = --prefix ] && exit 0

exec timeout -k 10 "$limit" wine "$@"
