#!/usr/bin/env bash
# Installs what is missing, builds the panel and the chart program its chart
# button starts (no tests, no benchmarks) and starts the panel on the bundled
# sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target option225 JQChart2
# The chart button starts JQChart2 by name: the built one comes first.
export PATH="$PWD/build/bin:$PATH"
cd sample
exec ../build/bin/option225 "$@"
