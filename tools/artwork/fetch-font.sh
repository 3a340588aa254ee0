#!/bin/sh
# Fetches the editor's typeface (Russo One Regular, SIL Open Font License 1.1)
# from the npm registry and copies it, with its licence, into resources/font.
# The build does not run this; the fetched files are kept in the source tree.
set -eu

package="@expo-google-fonts/russo-one@0.4.1"
here=$(cd "$(dirname "$0")" && pwd)
fontDir="$here/../../resources/font"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
npm pack --silent "$package" > tarball-name
tar xzf "$(cat tarball-name)"

mkdir -p "$fontDir"
cp package/400Regular/RussoOne_400Regular.ttf "$fontDir/RussoOne-Regular.ttf"
cp package/LICENSE_FONT "$fontDir/OFL.txt"
echo "Wrote $fontDir/RussoOne-Regular.ttf and $fontDir/OFL.txt"
