#!/usr/bin/env bash
# Configures and builds everything into build/ (Release).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
echo "==> Configure (build/, Release)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
rm -f build-configure.log
echo "==> Build with $jobs jobs (the framework's modules take a few minutes the first time)"
cmake --build build -j "$jobs"
