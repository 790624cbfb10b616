#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in a Release build
# (build-bench) and runs them on the bundled sample data without a display:
#   - the start-up sequence against reading the same five files (target 5x);
#   - the start-up on a copy whose date.day runs on to 600 MiB against the
#     start-up on the sample (target 1.5x);
#   - the weekly composite index over 300 weeks (no target);
#   - the odds of the six strikes before the three SQ days (target well
#     under a millisecond: 250 us);
#   - the panel window built and first shown against an empty window
#     (target 1.2x);
#   - the peak resident memory of the panel program against an empty window
#     program, each run to its first paint (target 1.2x).
# Each benchmark runs BENCH_REPETITIONS times (default 5) for at least
# BENCH_MIN_TIME seconds (default 0.5); the figures are medians. The full
# results are kept in build-bench/results/. Misses are reported, not failed:
# the script fails only when something cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=build-bench
repetitions="${BENCH_REPETITIONS:-5}"
min_time="${BENCH_MIN_TIME:-0.5}"

# Release: the optimisations the figures are about. Warnings are not errors
# here: at -O3 GCC 12 reports a false -Wrestrict inside std::string for
# marketdata/numeric.cpp, which the test build's -O2 does not.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DOPTION225_BENCH=ON -DOPTION225_TESTS=OFF \
  -DOPTION225_WINDOW=ON -DOPTION225_WERROR=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target startup_bench window_bench panel_memory empty_window_memory

bin="$PWD/$build/bin"
results="$PWD/$build/results"
rm -rf "$results"
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# The programs read `driver` in their working folder, as the panel does.
cd sample
for bench in startup_bench window_bench; do
  "$bin/$bench" --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$results/$bench.csv" --benchmark_out_format=csv 2>"$results/$bench.err" ||
    { cat "$results/$bench.err" >&2; exit 1; }
  # A benchmark that could not run reports its error instead of a time.
  if grep -q ',true,' "$results/$bench.csv"; then
    echo "bench: $bench failed:" >&2
    grep ',true,' "$results/$bench.csv" | sort -u >&2
    exit 1
  fi
done

# An aggregate of a benchmark from the CSV results, in microseconds;
# column 3 is the real time, 4 the CPU time, 5 the unit.
aggregate_us() {  # file benchmark aggregate column [format]
  awk -F, -v name="\"$2_$3\"" -v column="$4" -v format="${5:-%.1f}" '
    $1 == name {
      scale = ($5 == "ns") ? 0.001 : ($5 == "ms") ? 1000 : ($5 == "s") ? 1000000 : 1
      printf format, $column * scale; found = 1
    }
    END { if (!found) exit 1 }' "$1"
}
median() { aggregate_us "$results/$1.csv" "$2" median "${3:-3}" %.2f; }
# The spread of the repetitions' real times: the standard deviation in
# percent of the mean.
spread() {
  awk -v s="$(aggregate_us "$results/$1.csv" "$2" stddev 3 %.6g)" -v m="$(aggregate_us "$results/$1.csv" "$2" mean 3 %.6g)" \
    'BEGIN { printf "%.1f", 100 * s / m }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v t="$2" 'BEGIN { print (r <= t) ? "met" : "MISSED" }'; }

# Peak memory: each program alone, run to its first paint and then quit,
# BENCH_REPETITIONS times; the median of the peaks, and the wall time of
# each whole run for reference.
peak_runs() {  # program
  local program=$1 i start end line
  for ((i = 0; i < repetitions; i++)); do
    start=$(date +%s%N)
    line=$("$bin/$program" 2>>"$results/$program.err") || { cat "$results/$program.err" >&2; exit 1; }
    end=$(date +%s%N)
    echo "${line#peak_kib } $(((end - start) / 1000))"
  done >"$results/$program.txt"
}
median_of() {  # file column
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range_of() { sort -n -k"$2" "$1" | awk -v c="$2" 'NR == 1 { lo = $c } { hi = $c } END { print lo "-" hi }'; }
peak_runs panel_memory
peak_runs empty_window_memory
cd ..
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

startup=$(median startup_bench BM_Startup)
read_files=$(median startup_bench BM_ReadFiles)
startup_cpu=$(median startup_bench BM_Startup 4)
read_files_cpu=$(median startup_bench BM_ReadFiles 4)
damaged=$(median startup_bench BM_StartupWith600MiBDateIndex)
damaged_cpu=$(median startup_bench BM_StartupWith600MiBDateIndex 4)
composite=$(median startup_bench BM_CompositeIndex300Weeks)
risk=$(median startup_bench BM_RiskReport)
panel_shown=$(median window_bench BM_PanelWindowShown/manual_time)
empty_shown=$(median window_bench BM_EmptyWidgetShown/manual_time)
panel_shown_cpu=$(median window_bench BM_PanelWindowShown/manual_time 4)
empty_shown_cpu=$(median window_bench BM_EmptyWidgetShown/manual_time 4)
panel_kib=$(median_of "$results/panel_memory.txt" 1)
empty_kib=$(median_of "$results/empty_window_memory.txt" 1)

startup_ratio=$(ratio "$startup" "$read_files")
damaged_ratio=$(ratio "$damaged" "$startup")
shown_ratio=$(ratio "$panel_shown" "$empty_shown")
memory_ratio=$(ratio "$panel_kib" "$empty_kib")

cat <<EOF

== benchmark summary ($repetitions repetitions, medians; load average $load_before before, $load_after after, $(nproc) cores)
start-up, files to panel state      $startup us (cpu $startup_cpu us, sd $(spread startup_bench BM_Startup) %)
read the same five files            $read_files us (cpu $read_files_cpu us, sd $(spread startup_bench BM_ReadFiles) %)
  ratio $startup_ratio x, cpu $(ratio "$startup_cpu" "$read_files_cpu") x; target 5x: $(verdict "$startup_ratio" 5)
start-up, date.day of 600 MiB       $damaged us (cpu $damaged_cpu us, sd $(spread startup_bench BM_StartupWith600MiBDateIndex) %)
  ratio to the sample $damaged_ratio x, cpu $(ratio "$damaged_cpu" "$startup_cpu") x; target 1.5x: $(verdict "$damaged_ratio" 1.5)
composite index, 300 weeks          $composite us (sd $(spread startup_bench BM_CompositeIndex300Weeks) %)
odds, 6 strikes x 3 SQ days         $risk us (sd $(spread startup_bench BM_RiskReport) %); target 250 us: $(verdict "$risk" 250)
panel window built and first shown  $panel_shown us (cpu $panel_shown_cpu us, sd $(spread window_bench BM_PanelWindowShown/manual_time) %)
empty window first shown            $empty_shown us (cpu $empty_shown_cpu us, sd $(spread window_bench BM_EmptyWidgetShown/manual_time) %)
  ratio $shown_ratio x, cpu $(ratio "$panel_shown_cpu" "$empty_shown_cpu") x; target 1.2x: $(verdict "$shown_ratio" 1.2)
peak memory, panel program          $panel_kib KiB (runs $(range_of "$results/panel_memory.txt" 1); whole run $(median_of "$results/panel_memory.txt" 2) us)
peak memory, empty window program   $empty_kib KiB (runs $(range_of "$results/empty_window_memory.txt" 1); whole run $(median_of "$results/empty_window_memory.txt" 2) us)
  ratio $memory_ratio x; target 1.2x: $(verdict "$memory_ratio" 1.2)
results: $build/results/
EOF
