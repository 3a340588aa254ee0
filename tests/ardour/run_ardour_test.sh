#!/usr/bin/env bash
# Proves one built deliverable in Ardour 7, run headless (ardour7-lua, Dummy backend):
#   run_ardour_test.sh <VST3|VST2> <built plug-in> <work folder> <velmora_wav_check> <velmora_state_check>
# Everything Ardour writes (its configuration, plug-in cache, sessions, exports) stays in
# the work folder: HOME and the XDG folders point into it.
set -uo pipefail

format=$1 plugin=$2 work=$3 wavCheck=$4 stateCheck=$5
here=$(cd "$(dirname "$0")" && pwd)
programs=$here/../../resources/programs/Presets.xml
scripts=$here/lua
ardourLua=${VELMORA_ARDOUR_LUA:-ardour7-lua}
ardourLib=${VELMORA_ARDOUR_LIBRARY_DIR:-/usr/lib/ardour7}

fail() {
    echo "FAILED ($format in Ardour): $*" >&2
    exit 1
}

command -v "$ardourLua" > /dev/null \
    || fail "Ardour 7 is not installed ($ardourLua not found; Debian package \"ardour\", scripts/install-deps.sh installs it)"
[ -e "$plugin" ] || fail "the built plug-in $plugin is missing: build the project first"

rm -rf "$work"
mkdir -p "$work/home" "$work/exports" "$work/sessions" "$work/no-plugins"
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share XDG_STATE_HOME=$HOME/.local/state
mkdir -p "$XDG_CONFIG_HOME/ardour7/scripts" "$XDG_CONFIG_HOME/ardour7/export"
cp "$scripts/tone_burst.lua" "$XDG_CONFIG_HOME/ardour7/scripts/"
cp "$here/export/velmora_float.preset" "$XDG_CONFIG_HOME/ardour7/export/"

# Ardour's Lua tool reads plug-ins only from the cache its scanners write.
case $format in
    VST3) scanner=$ardourLib/ardour-vst3-scanner
          export VST3_PATH=$(dirname "$plugin") LXVST_PATH=$work/no-plugins ;;
    VST2) scanner=$ardourLib/ardour-vst-scanner
          export LXVST_PATH=$(dirname "$plugin") VST3_PATH=$work/no-plugins ;;
    *) fail "unknown format $format" ;;
esac
[ -x "$scanner" ] || fail "Ardour's plug-in scanner $scanner is missing (is Ardour 7 installed?)"
LD_LIBRARY_PATH=$ardourLib "$scanner" -f -q "$plugin" > "$work/scan.log" 2>&1 \
    || { cat "$work/scan.log"; fail "Ardour's scanner rejected $plugin"; }
grep -rqs 'name="Velmora"' "$XDG_CACHE_HOME/ardour7/vst" \
    || { cat "$work/scan.log"; fail "Ardour's scanner indexed no plug-in named Velmora in $plugin"; }

# run_session <new|existing> <session folder> <script> [name=value ...]
# Runs one Lua script in a fresh Ardour process. The script's markers tell a host that did
# not start from a plug-in that failed; a run that died in or after Ardour's own export is run
# again (see velmora_session.lua), each time from the session as the first attempt found it:
# a run that dies may leave snapshots and half-written files in its session.
run_session() {
    local mode=$1 folder=$2 script=$3
    shift 3
    local log=$work/${script%.lua}${1:+-${1#*=}}.log
    local before=$work/before-${script%.lua}
    if [ "$mode" = existing ]; then
        rm -rf "$before" && cp -a "$folder" "$before"
    fi
    local attempts=5
    for ((attempt = 1; attempt <= attempts; ++attempt)); do
        rm -rf "$folder"
        [ "$mode" = existing ] && cp -a "$before" "$folder"
        timeout 180 "$ardourLua" "$scripts/$script" "$scripts" "format=$format" "folder=$folder" \
            "exports=$work/exports" "$@" > "$log" 2>&1
        local rc=$?
        if grep -q '^VELMORA_DONE' "$log" && [ $rc -eq 0 ]; then
            grep '^VELMORA_INFO' "$log"
            return 0
        fi
        if ! grep -q '^VELMORA_HOST_UP' "$log"; then
            tail -n 30 "$log"
            fail "Ardour itself did not start or could not open a session (ardour7-lua exit $rc, $script): a host problem, not the plug-in.$(grep -m1 '^VELMORA_HOST_FAIL' "$log" | cut -d' ' -f2- | sed 's/^/ /')"
        fi
        if grep -q '^VELMORA_FAIL' "$log"; then
            tail -n 30 "$log"
            fail "$script: $(grep -m1 '^VELMORA_FAIL' "$log" | cut -d' ' -f2-)"
        fi
        # Ardour's export damages its own heap; the abort can come in the export or in
        # the teardown after it (seen: "corrupted size vs. prev_size" after the file was
        # written, more often on a loaded machine).
        if grep -q '^VELMORA_EXPORT_START' "$log"; then
            echo "note: Ardour died in or after its own export (exit $rc, $script, attempt $attempt of $attempts); running it again"
            tail -n 3 "$log" | sed 's/^/    /'
            cp "$log" "$log.died-$attempt"
            continue
        fi
        tail -n 30 "$log"
        fail "ardour7-lua ended with exit $rc in $script outside Ardour's export"
    done
    fail "Ardour died in or after its own export $attempts times in a row ($script)"
}

failures=0
check() {
    if ! "$@"; then
        failures=$((failures + 1))
    fi
}

echo "== $format: $plugin"
run_session new "$work/sessions/ensemble48" ensemble48.lua
run_session new "$work/sessions/programs48" programs48.lua
echo "== programs stepped through: the plug-in holds the last one, \"Up Tilt\", and the host reads it"
check "$stateCheck" program-values "$work/sessions/programs48/stepped.ardour" "$programs" 23
check "$stateCheck" host-values "$work/sessions/programs48/stepped.ardour" "$work/exports/values-stepped.txt"
run_session new "$work/sessions/solo48" solo.lua name=solo48 rate=48000
run_session new "$work/sessions/solo96" solo.lua name=solo96 rate=96000

# Save at 96 kHz, give the saved state an editor height, load it again.
session=$work/sessions/reload96
run_session new "$session" save96.lua
echo "== the host's values before saving"
check "$stateCheck" host-values "$session/reload96.ardour" "$work/exports/values-saved.txt"
check "$stateCheck" set-ui-height "$session/reload96.ardour" 500
cp "$session/reload96.ardour" "$work/saved.ardour"
run_session existing "$session" reload96.lua
echo "== the state after the reload"
check "$stateCheck" compare "$work/saved.ardour" "$session/resaved.ardour" --ui-height=500 --program=0 --name="Many Monks"
check "$stateCheck" host-values "$session/resaved.ardour" "$work/exports/values-reloaded.txt"

echo "== program 0 with \"Output Wet\" automated in"
check "$wavCheck" ensemble "$work/exports/ensemble48.wav" --rate=48000 --persons="$work/exports/persons48.txt" \
    --dry=0.3659547567367554 --wet-silent-until=1.0 --wet-full-from=1.25
# Program 0's person 0 alone: shift 160 * 0.7773972749710083 - 80 Hz, delay 0.3079850077629089
# of a third of a second, gain 0.4 * 0.5 + 0.1 and centre pan 0.6875 on the burst's 0.25, times
# the solo output gain 5 at "Output Wet" 0.5. Shift and delay were mapped at construction,
# before the host's rate was known.
for export in solo48:48000 solo96:96000 solo96-reloaded:96000; do
    echo "== program 0's person 0 alone: ${export%:*}"
    check "$wavCheck" solo "$work/exports/${export%:*}.wav" --rate="${export#*:}" \
        --shift=44.383564 --delay=0.10264 --level=0.2578125
done

[ $failures -eq 0 ] || fail "$failures of the checks above failed"
echo "== $format in Ardour: all checks passed"
