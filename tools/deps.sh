#!/bin/sh
# Checks the Debian packages the build and the tests need and installs the
# missing ones. Costs one dpkg-query call when everything is present.
set -eu

# poppler-utils: the printing tests read the printed PDF back with pdftotext.
# lld: the linker the build uses where it is there.
# acl: the tests give files access lists with setfacl and read them with getfacl.
packages="g++ make cmake ninja-build lld pkg-config qt6-base-dev qt6-svg-dev libqt6svg6 libsqlite3-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core fontconfig poppler-utils acl"
# "deps.sh screenshot" adds what tools/screenshot.sh needs.
if [ "${1:-}" = "screenshot" ]; then
    packages="$packages xvfb xauth imagemagick"
fi

# dpkg-query prints "installed" only for packages that are fully there.
missing=""
for p in $packages; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" != "0" ]; then
    echo "Tarmigo needs these Debian packages:$missing" >&2
    echo "Install them with:" >&2
    echo "    sudo apt-get update && sudo apt-get install -y$missing" >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
