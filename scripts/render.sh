#!/usr/bin/env bash
# The main job: install what is missing, build, and render the test signal through factory program 0.
# The Windows deliverables are cross-built too, unless VELMORA_SKIP_WINDOWS=1.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

windows=1
[ "${VELMORA_SKIP_WINDOWS:-0}" = 1 ] && windows=0
if [ "$windows" = 1 ]; then
    scripts/build-windows.sh Velmora_VST3 Velmora_VST # the deliverables; scripts/test.sh builds the rest
fi

output="$PWD/build/velmora-program0.wav"
echo "==> Render the sung-vowel test signal through program 0"
build/tools/render/velmora_render --program 0 --rate 48000 --seconds 6 --output "$output" "$@"

artefacts="$PWD/build/plugin/Velmora_artefacts/Release"
echo
echo "VST3 module:    $artefacts/VST3/Velmora.vst3"
echo "VST 2 plug-in:  $artefacts/VST/Velmora.so"
if [ "$windows" = 1 ]; then
    windows_artefacts="$PWD/build-windows/plugin/Velmora_artefacts/Release"
    echo "Windows VST3:   $windows_artefacts/VST3/Velmora.vst3"
    echo "Windows VST 2:  $windows_artefacts/VST/Velmora.dll"
fi
echo "Rendered audio: $output"
