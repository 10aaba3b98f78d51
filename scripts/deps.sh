#!/usr/bin/env bash
# Installs the Debian packages Tumbrix needs to build, test and run, when any
# is missing. Runs apt-get directly as root and through sudo otherwise.
set -euo pipefail

packages=(
    # toolchain (clang with its sanitizer and libFuzzer runtimes for CI's checking build)
    g++ clang libclang-rt-14-dev cmake ninja-build pkg-config git
    # game libraries
    libsdl2-dev libsdl2-ttf-dev libx11-dev libmpg123-dev libpng-dev nlohmann-json3-dev fonts-liberation2
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev file xvfb xauth xdotool
    # packaging and its checks
    dpkg-dev desktop-file-utils appstream groff-base man-db
    # content pipelines
    librsvg2-dev libcairo2-dev sox lame abcmidi fluidsynth fluidr3mono-gm-soundfont
    # test scripts and developer tools (tools/replays)
    python3
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
