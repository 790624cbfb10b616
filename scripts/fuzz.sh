#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined
# behaviour sanitizers, runs each on every input of its committed corpus,
# whole, and then fuzzes it for FUZZ_SECONDS seconds (default 60; the test
# command gives 20) on a copy of that corpus, as many at once as there are
# cores. Fails when any target crashes, leaks, hangs or breaks one of its
# checks; the input that did it is kept in the build's artifacts/.
#
# Usage: fuzz.sh [BUILD]. Without BUILD the targets are built in build-fuzz;
# the test command gives its sanitizer build, configured with OPTION225_FUZZ,
# whose libraries are already compiled with the fuzzer's coverage hooks.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

seconds="${FUZZ_SECONDS:-60}"
build="${1:-build-fuzz}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

# Each target with the longest input it is given: a few records or items of
# its file, a start-up folder with short price files.
targets=(
  "text_items 256"
  "date_index 4096"
  "holidays 512"
  "price_records 1024"
  "startup 4096"
  "typed_price 128"
  "price_csv 4096"
)

# A build of its own unless one is given; line tables are all a report needs.
[ $# -gt 0 ] || cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DOPTION225_FUZZ=ON -DOPTION225_TESTS=OFF -DOPTION225_WINDOW=OFF -DOPTION225_WERROR="$werror" >/dev/null
cmake --build "$build" -j "$(nproc)" --target option225-fuzzers

symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer" UBSAN_SYMBOLIZER_PATH="$symbolizer"
export UBSAN_OPTIONS=print_stacktrace=1

rm -rf "$build/corpus" "$build/artifacts" "$build/logs"
mkdir -p "$build/artifacts" "$build/logs"

# Fuzzing reads the corpus cut to the longest input it is given, so the
# committed inputs are first run each at its full length, as the replay tests
# of the normal build run them.
run_target() {
  local name=$1 max_len=$2 status=0
  cp -r "fuzz/corpus/$name" "$build/corpus/$name"
  {
    "$build/bin/${name}_fuzzer" "fuzz/corpus/$name"/* -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/artifacts/$name-" &&
      "$build/bin/${name}_fuzzer" "$build/corpus/$name" \
        -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1
  } >"$build/logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$name.status"
}

mkdir -p "$build/corpus"
names=()
for target in "${targets[@]}"; do
  read -r name max_len <<<"$target"
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "$name" "$max_len" &
done
wait

failed=()
for name in "${names[@]}"; do
  if [ "$(cat "$build/logs/$name.status")" = 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$name.log")
    echo "fuzz $name: ${runs:-?} runs, no fault"
  else
    failed+=("$name")
    echo "fuzz $name: FAILED; the end of $build/logs/$name.log:" >&2
    tail -n 60 "$build/logs/$name.log" >&2
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}; the inputs are in $build/artifacts/" >&2; exit 1; }
echo "fuzz: ${#names[@]} targets ran ${seconds} s each with no fault"
