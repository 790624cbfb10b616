#!/usr/bin/env bash
# Installs what is missing, checks the layout of the code, builds everything
# and runs every test: the suite as built for use (with the web edition in
# build-web against the native programs), the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of every
# fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
./scripts/check-format.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOPTION225_WERROR="$werror" >/dev/null
# The web edition, which the suite holds against the native programs.
./scripts/web.sh --build-only
cmake -S . -B build -DOPTION225_WEB_TESTS=ON >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The whole suite again under the sanitizers: any report ends the program
# under test, which fails its test. The allocator must not read the clock:
# under a preloaded libfaketime that is not yet set up, the read allocates
# and the allocator waits on itself for ever.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOPTION225_SANITIZE=ON \
  -DOPTION225_WERROR="$werror" >/dev/null
cmake --build build-asan -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:allocator_release_to_os_interval_ms=-1 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

./scripts/fuzz.sh
