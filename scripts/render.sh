#!/usr/bin/env bash
# The main job: install what is missing, build, and render the test signal through factory program 0.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

output="$PWD/build/velmora-program0.wav"
echo "==> Render the sung-vowel test signal through program 0"
build/tools/render/velmora_render --program 0 --rate 48000 --seconds 6 --output "$output" "$@"

artefacts="$PWD/build/plugin/Velmora_artefacts/Release"
echo
echo "VST3 module:    $artefacts/VST3/Velmora.vst3"
echo "VST 2 plug-in:  $artefacts/VST/Velmora.so"
echo "Rendered audio: $output"
