#!/usr/bin/env bash
# Cross-builds the Windows deliverables and the Windows test host with MinGW-w64 into
# build-windows/ (Release), or only the targets named. libpng and libjpeg are built first from
# Debian's source packages and kept in build-windows/windows-libraries/.
#
# usage: scripts/build-windows.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
scripts/build-windows-libraries.sh build-windows/windows-libraries

echo "==> Configure (build-windows/, Release, MinGW-w64)"
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/plugin/windows/mingw-w64-x86_64.cmake" \
    -DVELMORA_LINUX_BUILD="$PWD/build" > build-windows-configure.log 2>&1 \
    || { cat build-windows-configure.log; exit 1; }
rm -f build-windows-configure.log
echo "==> Build with $jobs jobs (the framework's modules take a few minutes the first time)"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build-windows -j "$jobs" "${targets[@]}"
