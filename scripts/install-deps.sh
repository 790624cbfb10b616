#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the window, the
# benchmarks' instruction and system call counts (valgrind, strace) and the Debian package need; with
# --web also those of the web edition (the WebAssembly build, its font subset
# and its browser tests).
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev valgrind strace fontconfig
  nlohmann-json3-dev libfast-float-dev libfmt-dev libquantlib0-dev
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev qt6-translations-l10n
  fonts-ipafont-gothic
  faketime xvfb xauth imagemagick openbox
  clang-14 libclang-rt-14-dev llvm-14 clang-format-14
  desktop-file-utils
  dpkg-dev help2man lintian
)
# emscripten's tools need Debian's acorn (see scripts/web.sh). The page
# tests run in three engines: chromium, firefox-esr (through puppeteer-core,
# which npm installs from tests/web's lockfile) and WebKitGTK under Xvfb.
[ "${1:-}" = "--web" ] && packages+=(
  emscripten node-acorn python3 python3-fonttools python3-brotli
  chromium chromium-driver python3-selenium
  firefox-esr webkit2gtk-driver
)
# npm comes with a Node from elsewhere; Debian's only where none is there.
[ "${1:-}" = "--web" ] && ! command -v npm >/dev/null && packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
