#!/usr/bin/env bash
# Installs what is missing, checks the layout of the code, builds everything
# and runs every test once as built for use; then builds the behaviour tests
# with AddressSanitizer and UndefinedBehaviorSanitizer and runs them again;
# then runs every committed fuzz input and fuzzes each target for
# FUZZ_SECONDS seconds (20 here) under the same sanitizers, built there too.
#
# The package, install-tree and desktop-entry tests, the benchmarks' smoke
# runs and the corpus replays (labels `package`, `bench`, `fuzz`) run once,
# in the first pass: the sanitizers find nothing in them that the behaviour
# tests and the fuzz pass do not reach.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
./scripts/check-format.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# Line tables are all the tests' and the sanitizers' reports need: full
# debug information makes every build here a fifth slower to compile.
line_tables=-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$line_tables" -DOPTION225_WERROR="$werror" >/dev/null
# The web edition, which the first pass holds against the native programs
# (label `web`).
./scripts/web.sh --build-only
cmake -S . -B build -DOPTION225_WEB_TESTS=ON >/dev/null
cmake --build build -j "$(nproc)"
# Every test carries one of the labels (the web edition's also `web`), so that none is left out of the
# pass it belongs to.
unlabelled=$(ctest --test-dir build -N -LE '^(behaviour|package|bench|fuzz)$' | sed -n 's/^Total Tests: //p')
[ "$unlabelled" = 0 ] || {
  echo "test: $unlabelled tests carry none of the labels behaviour, package, bench, fuzz:" >&2
  ctest --test-dir build -N -LE '^(behaviour|package|bench|fuzz)$' >&2
  exit 1
}
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The behaviour tests again under the sanitizers: any report ends the program
# under test, which fails its test. The allocator must not read the clock:
# under a preloaded libfaketime that is not yet set up, the read allocates
# and the allocator waits on itself for ever. clang at -O1, as the
# sanitizers' own guides build, compiles in half the time g++ takes at -O2,
# and the programs are also checked as a second compiler builds them. The fuzz targets are built beside them, on the same
# libraries: their coverage hooks cost the tests nothing to speak of.
cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOPTION225_SANITIZE=ON \
  -DOPTION225_FUZZ=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DOPTION225_WERROR="$werror" >/dev/null
cmake --build build-asan -j "$(nproc)" --target option225-behaviour-tests option225-fuzzers
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:allocator_release_to_os_interval_ms=-1 \
  UBSAN_OPTIONS=print_stacktrace=1 ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -L '^behaviour$'

FUZZ_SECONDS="${FUZZ_SECONDS:-20}" ./scripts/fuzz.sh build-asan
