#!/usr/bin/env bash
# Builds the web edition into build-web/ with Debian's emscripten (the page
# alone in build-web/site/, its download in build-web/download/), then serves
# the site on 127.0.0.1 for a look (port $PORT, 8225 by default);
# --build-only only builds.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
# emscripten's tools are Node programs that need Debian's acorn, which a
# Node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The browser's exchange calendar is a table the native rules write, and
# its CP932 a table that glibc's iconv writes.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target write-exchange-closures write-cp932-table
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
  -DOPTION225_CLOSURES_WRITER="$PWD/build/bin/write-exchange-closures" \
  -DOPTION225_CP932_WRITER="$PWD/build/bin/write-cp932-table" >/dev/null
cmake --build build-web -j "$(nproc)"

[ "${1:-}" = "--build-only" ] && exit 0
port=${PORT:-8225}
echo "web: http://127.0.0.1:$port/index.html" >&2
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
