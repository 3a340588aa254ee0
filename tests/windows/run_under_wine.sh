#!/usr/bin/env bash
# Runs a Windows program under Wine, with a Wine prefix of its own and a private Xvfb display
# that is started here and stopped by its process id afterwards. Under Wine, JUCE needs a
# reachable X display to open a window: without one, an editor crashes as it opens.
#
# usage: run_under_wine.sh <prefix folder> <program.exe> [arguments...]
# VELMORA_WINE_DISPLAY sets the display number (default 87); VELMORA_WINE_TIMEOUT the limit in
# seconds for the program (default 900).
set -euo pipefail

prefix=$(realpath -m "${1:?usage: $0 <prefix folder> <program.exe> [arguments...]}")
shift
display=${VELMORA_WINE_DISPLAY:-87}
limit=${VELMORA_WINE_TIMEOUT:-900}

lock=/tmp/.X$display-lock
if [ -e "$lock" ] && kill -0 "$(tr -d ' ' < "$lock")" 2>/dev/null; then
    echo "error: display :$display is in use; set VELMORA_WINE_DISPLAY to a free number" >&2
    exit 1
fi

mkdir -p "$prefix"
xvfb_log="$prefix.xvfb.log"
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp > "$xvfb_log" 2>&1 &
xvfb_pid=$!

export WINEPREFIX="$prefix" DISPLAY=":$display"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer when the prefix is made: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

finished=0
stop() {
    # Wine's processes for this prefix end with its server (when the program did not end
    # normally, they are ended here); then the display goes.
    [ "$finished" = 1 ] || wineserver -k 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
}
trap stop EXIT

for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "error: Xvfb did not start:" >&2; cat "$xvfb_log" >&2; exit 1; }
    sleep 0.1
done
[ -S "/tmp/.X11-unix/X$display" ] || { echo "error: Xvfb :$display did not come up" >&2; exit 1; }

if [ ! -f "$prefix/system.reg" ]; then
    echo "Making the Wine prefix $prefix"
    # (It says it cannot find the 32-bit rundll32: only 64-bit Wine is installed, as needed.)
    wineboot --init > "$prefix.wineboot.log" 2>&1 || { cat "$prefix.wineboot.log" >&2; exit 1; }
    wineserver -w
fi

status=0
timeout --kill-after=10 "$limit" wine "$@" || status=$?
if [ "$status" -eq 124 ]; then
    echo "error: $1 did not finish within $limit s" >&2
else
    wineserver -w
    finished=1
fi
exit "$status"
