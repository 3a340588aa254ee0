#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# VELMORA_SKIP_WINDOWS=1 leaves out what the Windows cross build and its Wine test need.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config patch juce-modules-source juce-tools fst-dev libxsimd-dev
          libgtest-dev libbenchmark-dev xvfb xauth libxtst-dev ardour)

# The Windows cross build: MinGW-w64, Debian's MinGW zlib, dpkg-dev for apt-get source (libpng
# and libjpeg are built from Debian's source packages), and Wine for the Windows test host.
windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev wine64 wine)
windows_source_packages=(libpng1.6 libjpeg-turbo)

windows=1
[ "${VELMORA_SKIP_WINDOWS:-0}" = 1 ] && windows=0
[ "$windows" = 1 ] && packages+=("${windows_packages[@]}")

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# apt-get source needs source lists for the archive the machine installs from. When none is
# there, add them in a file of our own: the same sites, suites and components as the Debian
# binary lists, checked against Debian's archive keyring.
add_debian_source_lists() {
    local list=/etc/apt/sources.list.d/velmora-debian-src.sources
    local entries
    entries=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' 'Origin: Debian' | awk '
        {
            if (!($1 in suites)) order[n++] = $1
            if (index(" " suites[$1] " ", " " $2 " ") == 0) suites[$1] = suites[$1] (suites[$1] ? " " : "") $2
            if (index(" " components[$1] " ", " " $3 " ") == 0) components[$1] = components[$1] (components[$1] ? " " : "") $3
        }
        END {
            for (i = 0; i < n; i++) {
                uri = order[i]
                printf "%sTypes: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n",
                       (i ? "\n" : ""), uri, suites[uri], components[uri]
            }
        }')
    if [ -z "$entries" ]; then
        echo "error: no Debian package list found to add source lists for (is apt set up?)" >&2
        exit 1
    fi

    echo "==> Sources: adding $list"
    printf '# Source packages of the Debian archive this machine installs from (for apt-get source).\n%s\n' "$entries" \
        | $SUDO install -m 0644 /dev/stdin "$list"
    $SUDO apt-get update -q
}

have_sources() {
    local package
    for package in "${windows_source_packages[@]}"; do
        [ -n "$(apt-cache showsrc --only-source "$package" 2>/dev/null)" ] || return 1
    done
}

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "==> Packages: all present"
else
    echo "==> Packages: installing ${missing[*]}"
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$windows" = 1 ] && ! have_sources; then
    if [ -z "$(apt-get indextargets --format '$(SITE)' 'Created-By: Sources')" ]; then
        add_debian_source_lists
    else
        $SUDO apt-get update -q # source lists there, but not fetched yet
    fi
    have_sources || { echo "error: apt-get cannot find the source packages ${windows_source_packages[*]}" >&2; exit 1; }
fi
