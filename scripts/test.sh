#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the engine and concurrency tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and the concurrency tests under
# ThreadSanitizer. The Windows deliverables are cross-built and tested under Wine too, unless
# VELMORA_SKIP_WINDOWS=1.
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
cmake --build build-asan -j "$jobs" --target velmora_engine_tests velmora_rendering_tests velmora_concurrency_tests
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")

echo "==> Concurrency tests under ThreadSanitizer (build-tsan/)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_TSAN=ON > build-tsan-configure.log 2>&1 \
    || { cat build-tsan-configure.log; exit 1; }
rm -f build-tsan-configure.log
cmake --build build-tsan -j "$jobs" --target velmora_concurrency_tests
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure -j "$jobs")
