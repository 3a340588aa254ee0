#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the engine tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer. The Windows deliverables are cross-built
# and tested under Wine too, unless VELMORA_SKIP_WINDOWS=1.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh

jobs=$(nproc)
echo "==> Tests"
(cd build && xvfb-run -a ctest --output-on-failure -j "$jobs")

if [ "${VELMORA_SKIP_WINDOWS:-0}" != 1 ]; then
    scripts/build-windows.sh
    echo "==> Windows tests: the Windows deliverables under Wine, compared with the Linux build"
    (cd build-windows && ctest --output-on-failure --verbose) # verbose: the render comparison's figures
fi

echo "==> Engine tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON > build-asan-configure.log 2>&1 \
    || { cat build-asan-configure.log; exit 1; }
rm -f build-asan-configure.log
cmake --build build-asan -j "$jobs" --target velmora_engine_tests
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
