#!/bin/sh
# The AVX2 kernels' object may define no inline function that other translation units also
# build: the linker keeps one copy of each, and the AVX2 copy would then run on processors
# without AVX2. Every weak symbol it defines must be an instantiation for AVX.
# usage: check-avx2-object.sh <KernelsAvx2 object file>
set -eu
symbols=$(nm -C --defined-only "$1")
shared=$(echo "$symbols" | grep -E '^[0-9a-f]+ [WVu] ' | grep -v -e 'avx' -e 'DW\.ref\.' || true)
if [ -n "$shared" ]; then
    echo "inline code that other translation units may share, built for AVX2 in $1:"
    echo "$shared"
    exit 1
fi
echo "every weak symbol of $1 is an AVX instantiation"
