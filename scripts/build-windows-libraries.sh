#!/usr/bin/env bash
# Builds libpng and libjpeg as static MinGW-w64 libraries from Debian's own source packages
# (apt-get source), into <folder>/include and <folder>/lib. Debian's JUCE leaves out its
# bundled image code and includes these libraries' headers instead, and Debian has no MinGW
# build of them. The result is kept: it is built again only when this script or the
# toolchain file change.
#
# usage: scripts/build-windows-libraries.sh <folder>
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$root/plugin/windows/mingw-w64-x86_64.cmake"
out=$(realpath -m "${1:?usage: $0 <folder>}")
stamp="$out/built-by"
recipe=$(cat "$0" "$toolchain" | sha256sum | cut -d' ' -f1)

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    echo "==> Windows image libraries: built before ($out)"
    exit 0
fi

echo "==> Windows image libraries: libpng and libjpeg from Debian's source packages, for MinGW-w64"
rm -rf "$out"
mkdir -p "$out/sources" "$out/include" "$out/lib"
log="$out/build.log"
fail() { echo "error: $1 (see $log)" >&2; tail -n 30 "$log" >&2; exit 1; }

# The newest version of a source package that the archive serves: a security update may be
# listed before every mirror carries its files.
fetch_source() {
    local package=$1 version
    for version in $(apt-cache showsrc --only-source "$package" | sed -n 's/^Version: //p' | sort -V -r -u); do
        if (cd "$out/sources" && apt-get source -q "$package=$version") >> "$log" 2>&1; then
            echo "    $package $version"
            return 0
        fi
        rm -rf "$out/sources/${package}"[-_]*
    done
    fail "apt-get source $package found no version to fetch (scripts/install-deps.sh adds the source lists)"
}

build_static() {
    local name=$1 target=$2; shift 2
    local source
    source=$(find "$out/sources" -mindepth 1 -maxdepth 1 -type d -name "$name-*")
    cmake -S "$source" -B "$out/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$out" "$@" >> "$log" 2>&1 || fail "configuring $name failed"
    cmake --build "$out/build-$name" --target "$target" >> "$log" 2>&1 || fail "building $name failed"
    echo "$source"
}

fetch_source libpng1.6
fetch_source libjpeg-turbo

png_source=$(build_static libpng1.6 png_static -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF)
cp "$out/build-libpng1.6/libpng16.a" "$out/lib/"
cp "$png_source/png.h" "$png_source/pngconf.h" "$out/build-libpng1.6/pnglibconf.h" "$out/include/"

jpeg_source=$(build_static libjpeg-turbo jpeg-static -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF)
cp "$out/build-libjpeg-turbo/libjpeg.a" "$out/lib/"
cp "$jpeg_source/jpeglib.h" "$jpeg_source/jmorecfg.h" "$jpeg_source/jerror.h" "$out/include/"

# Two header mends for JUCE's JPEG loader, which includes jpeglib.h inside a namespace of its own:
# - it defines JPEG_INTERNALS, so jpeglib.h includes the private jpegint.h from beside itself;
# - it names jpeglibNamespace::boolean, which the Windows jconfig.h declares only when Windows'
#   rpcndr.h has not been read before: declare it always (the same type as rpcndr.h's).
cp "$jpeg_source/jpegint.h" "$out/include/"
awk '/^#ifndef __RPCNDR_H__/ { unguard = 1; next }
     unguard && /^#endif/     { unguard = 0; next }
     { print }' "$out/build-libjpeg-turbo/jconfig.h" > "$out/include/jconfig.h"
grep -q '__RPCNDR_H__' "$out/include/jconfig.h" || ! grep -qx 'typedef unsigned char boolean;' "$out/include/jconfig.h" \
    && fail "jconfig.h no longer looks as expected: check the boolean mend"

echo "$recipe" > "$stamp"
echo "    into $out"
