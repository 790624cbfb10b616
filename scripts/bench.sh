#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in a Release build
# (build-bench) and runs them on the bundled sample data without a display.
# Every figure is measured in the same run as its peer, which does the same
# work without our code, and printed with their ratio against the target.
#
# A row is judged by the instructions retired, which the load of a busy
# machine does not move: callgrind counts them, for a Google Benchmark only
# in the work it times (bench/counted.h), over BENCH_COUNT_RUNS runs
# (default 3); for a whole program from its start to its first paint, once,
# after a run that leaves the font caches built (fc-cache before it), so that
# every program is counted from the same warm state. A row whose peer works
# in the kernel, which callgrind does not see, is judged by the instructions
# and the system calls of each side, both counted: the system calls by strace
# over one run and over 1 + BENCH_COUNT_RUNS runs, the difference, each call
# weighed as the instructions it costs (syscall_weight below). A row with a
# target of its own is judged by its cpu time; the peak memory by the peak
# memory. The times are printed beside, as information: Google
# Benchmark programs run BENCH_REPETITIONS times (default 5) for at least
# BENCH_MIN_TIME seconds (default 0.5) each; whole programs run to their
# first paint BENCH_RUNS times (default 11), taking turns with their peers;
# medians. The full results are kept in build-bench/results/. Misses are
# reported, not failed: the script fails only when something cannot be
# built or run.
#
# The web edition's rows follow (BENCH_WEB=0 leaves them out; BENCH_NATIVE=0
# leaves out the rows above). The start-up core in WebAssembly under Node
# against the native one, the same program (bench/startup_timing.cpp) built
# twice, is judged as the start-up above, by the instructions and the system
# calls of each side, the peer's file reading being the kernel's: counted
# over warm_runs + BENCH_WEB_COUNT_RUNS start-ups (default 200) less over
# warm_runs, with Node's engine held to one thread and fixed seeds (see
# node_flags); its times, BENCH_WEB_RUNS timings of each (default 5) in
# turns, printed beside. The page opened to the panel shown is judged by
# time against a static page with the same controls, texts and fonts
# (bench/web_page_bench.py), BENCH_RUNS times each; the bytes the page loads
# by then and the size of the chart view's core, its loader and its
# WebAssembly, which it loads at the first click of the chart button, by
# their bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
web="${BENCH_WEB:-1}"
native="${BENCH_NATIVE:-1}"
if [ "$web" = 1 ]; then
  ./scripts/install-deps.sh --web
else
  ./scripts/install-deps.sh
fi

# The figures, one a line: what is measured | its program and benchmark |
# what the peer does | the peer's program and benchmark | the target ratio
# (with the peer left empty: the target itself, in the figure's unit, or "-"
# for none), and optionally "calls" where the ratio is judged by the
# instructions and the system calls: where the peer's work is the kernel's,
# which callgrind does not see (the peer of the start-up only reads files). A
# Google Benchmark is named as
# the program reports it; a whole program is measured by "time" (wall time
# to the first paint) or "peak" (its peak resident memory by then).
rows=(
  "start-up, files to panel state|startup_bench BM_Startup|read the same five files|startup_bench BM_ReadFiles|3|calls"
  "start-up, date.day of 600 MiB|startup_bench BM_StartupWith600MiBDateIndex|start-up on the sample|startup_bench BM_Startup|1.5"
  "composite index, 300 weeks|startup_bench BM_CompositeIndex300Weeks|||-"
  "odds, 6 strikes x 7 SQ days|startup_bench BM_RiskReport|||250"
  "odds track, 4,600 days every 5th|odds_track_bench BM_OddsTrack4600Days|||2000000"
  "import of 15,000 days|import_bench BM_Import15000Days|split, from_chars, write|import_bench BM_ImportPeer|2"
  "panel window built and shown|window_bench BM_PanelWindowShown/manual_time|peer window|window_bench BM_PanelPeerShown/manual_time|1.15"
  "option225 to first paint|panel_first_paint time|panel peer program|panel_peer time|1.10"
  "option225 peak memory|panel_first_paint peak|panel peer program|panel_peer peak|1.10"
  "JQChart2 to first paint|chart_first_paint time|chart peer program|chart_peer time|1.20"
)

build=build-bench
repetitions="${BENCH_REPETITIONS:-5}"
min_time="${BENCH_MIN_TIME:-0.5}"
runs="${BENCH_RUNS:-11}"
count_runs="${BENCH_COUNT_RUNS:-3}"
# What a system call weighs against the instructions around it: the weight
# that makes the counts of the start-up and its peer (1.29 M instructions and
# 28 system calls a run, 0.02 M and 34) give the ratio of their cpu times
# (3.0 to 3.4 on this machine, the peer's time nearly all its system calls)
# is 14,000 to 16,500 instructions a call. Fixed, so that the load of the
# machine moves no verdict.
syscall_weight=15000

# The programs the rows name, each once: Google Benchmark programs, or whole
# programs run to their first paint.
programs=()
declare -A kind_of
for row in "${rows[@]}"; do
  IFS='|' read -r _ ours _ peer _ <<<"$row"
  for measured in "$ours" "$peer"; do
    [ -n "$measured" ] || continue
    read -r program what <<<"$measured"
    [ -n "${kind_of[$program]-}" ] || programs+=("$program")
    case "$what" in
      time | peak) kind_of[$program]=whole ;;
      *) kind_of[$program]=benchmark ;;
    esac
  done
done

# Release: the optimisations the figures are about. Warnings are not errors
# here: at -O3 GCC 12 reports a false -Wrestrict inside std::string for
# numbers/numeric.cpp, which the test build's -O2 does not.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DOPTION225_BENCH=ON -DOPTION225_TESTS=OFF \
  -DOPTION225_WINDOW=ON -DOPTION225_WERROR=OFF >/dev/null
[ "$native" != 1 ] || cmake --build "$build" -j "$(nproc)" --target "${programs[@]}"

bin="$PWD/$build/bin"
results="$PWD/$build/results"
rm -rf "$results"
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8

# The instructions of a whole command, counted by callgrind into OUT; code
# that an engine compiles while it runs is counted too (--smc-check=all).
instructions_of() {  # out command...
  local out=$1
  shift
  valgrind --tool=callgrind --smc-check=all --log-file="$out.log" --callgrind-out-file="$out" "$@" >/dev/null ||
    { cat "$out.log" >&2; exit 1; }
  awk '$1 == "summary:" || $1 == "totals:" { total = $2 } END { printf "%.0f", total }' "$out"
}
# The system calls of a whole command and of all its threads, counted by
# strace into OUT.
syscalls_of() {  # out command...
  local out=$1
  shift
  strace -f -c -o "$out" "$@" >/dev/null 2>"$out.err" || { cat "$out.err" >&2; exit 1; }
  awk '$NF == "total" { print $4 }' "$out"
}

# The instructions of one run of a figure: callgrind's total over the runs.
instructions() {  # "program benchmark"
  local program what per_run=$count_runs
  read -r program what <<<"$1"
  case "$what" in
    peak) echo - && return ;;
    time) per_run=1 ;;
  esac
  awk -v n="$per_run" '$1 == "summary:" || $1 == "totals:" { total = $2 } END { printf "%.0f", total / n }' \
    "$results/$program.${what%%/*}.callgrind"
}

# An aggregate of a benchmark from the CSV results; column 3 is the real
# time, 4 the CPU time, 5 the unit. In microseconds.
aggregate_us() {  # file benchmark aggregate column
  awk -F, -v name="\"$2_$3\"" -v column="$4" '
    $1 == name {
      scale = ($5 == "ns") ? 0.001 : ($5 == "ms") ? 1000 : ($5 == "s") ? 1000000 : 1
      printf "%.6g", $column * scale; found = 1
    }
    END { if (!found) exit 1 }' "$1"
}
median_of() {  # file column
  sort -g -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One measurement as "value cpu unit spread": the wall-clock median, the cpu
# median, the unit, and the spread of the wall times (the standard deviation
# in percent of the mean, or the range of the runs).
measure() {  # "program benchmark"
  local program what file
  read -r program what <<<"$1"
  file="$results/$program"
  case "$what" in
    time) echo "$(median_of "$file.txt" 2) $(median_of "$file.txt" 3) ms $(sort -g -k2 "$file.txt" | awk 'NR == 1 { lo = $2 } { hi = $2 } END { printf "%g-%g", lo, hi }')" ;;
    peak) echo "$(median_of "$file.txt" 1 | awk '{ printf "%.1f", $1 / 1024 }') - MiB $(sort -g -k1 "$file.txt" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.1f-%.1f", lo / 1024, hi / 1024 }')" ;;
    *)
      local sd mean
      sd=$(aggregate_us "$file.csv" "$what" stddev 3)
      mean=$(aggregate_us "$file.csv" "$what" mean 3)
      echo "$(aggregate_us "$file.csv" "$what" median 3) $(aggregate_us "$file.csv" "$what" median 4) us $(awk -v s="$sd" -v m="$mean" 'BEGIN { printf "sd %.1f%%", 100 * s / m }')"
      ;;
  esac
}

# The system calls of one run of a figure.
syscalls() {  # "program benchmark"
  local program what
  read -r program what <<<"$1"
  awk -v n="$count_runs" '{ printf "%.0f", $1 / n }' "$results/$program.$what.syscalls"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-") print "-"; else printf "%.2fx", a / b }'; }
millions() { awk -v n="$1" 'BEGIN { if (n == "-") print "-"; else printf "%.2f M", n / 1e6 }'; }
judge() { awk -v r="${1%x}" -v t="$2" 'BEGIN { print (r + 0 <= t + 0) ? "met" : "MISSED" }'; }
# The instructions with the system calls weighed in.
weighed() { awk -v i="$1" -v c="$2" -v w="$syscall_weight" 'BEGIN { printf "%.0f", i + w * c }'; }
# One row of a table: figure, ours, peer, peer's, ratio, target, verdict |
# ours time, peer's time, their ratio, their cpu ratio, spread.
table_row() { printf '%-30s %10s  %-26s %10s  %6s  %7s  %-6s | %11s %11s %6s %6s  %s\n' "$@"; }

if [ "$native" = 1 ]; then
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)

  # The programs read `driver` in their working folder, as the panel does.
  cd sample
  for program in "${programs[@]}"; do
    [ "${kind_of[$program]}" = benchmark ] || continue
    "$bin/$program" --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
      --benchmark_report_aggregates_only=true \
      --benchmark_out="$results/$program.csv" --benchmark_out_format=csv 2>"$results/$program.err" ||
      { cat "$results/$program.err" >&2; exit 1; }
    # A benchmark that could not run reports its error instead of a time.
    if grep -q ',true,' "$results/$program.csv"; then
      echo "bench: $program failed:" >&2
      grep ',true,' "$results/$program.csv" | sort -u >&2
      exit 1
    fi
  done

  # Whole programs, in turns: one line a run, "peak_kib wall_ms cpu_ms". The
  # font caches are built first, and each program runs once untimed, so that
  # no run, timed or counted, pays for building them.
  TIMEFORMAT='%3R %3U %3S'
  fc-cache
  for program in "${programs[@]}"; do
    [ "${kind_of[$program]}" = whole ] || continue
    "$bin/$program" >/dev/null 2>>"$results/$program.err" || { cat "$results/$program.err" >&2; exit 1; }
  done
  for ((i = 0; i < runs; i++)); do
    for program in "${programs[@]}"; do
      [ "${kind_of[$program]}" = whole ] || continue
      { time "$bin/$program" >"$results/$program.out" 2>>"$results/$program.err"; } 2>"$results/$program.time" ||
        { cat "$results/$program.err" >&2; exit 1; }
      read -r _ peak <"$results/$program.out"
      read -r wall user system <"$results/$program.time"
      awk -v p="$peak" -v w="$wall" -v u="$user" -v s="$system" 'BEGIN { printf "%d %.3f %.3f\n", p, w * 1000, (u + s) * 1000 }' \
        >>"$results/$program.txt"
    done
  done

  # The instructions of each figure, counted by callgrind into
  # results/PROGRAM.BENCHMARK.callgrind. A Google Benchmark runs one iteration
  # a run (a minimum time of 0), counted only in what it times; a whole
  # program is counted from its start to its first paint.
  for row in "${rows[@]}"; do
    IFS='|' read -r _ ours _ peer _ <<<"$row"
    for measured in "$ours" "$peer"; do
      [ -n "$measured" ] || continue
      read -r program what <<<"$measured"
      out="$results/$program.${what%%/*}.callgrind"
      [ ! -e "$out" ] || continue
      case "$what" in
        peak) continue ;;
        time) valgrind --tool=callgrind --log-file="$out.log" --callgrind-out-file="$out" "$bin/$program" >/dev/null ;;
        *)
          valgrind --tool=callgrind --log-file="$out.log" --collect-atstart=no --callgrind-out-file="$out" "$bin/$program" \
            --benchmark_filter="^${what%%/*}(/|\$)" --benchmark_min_time=0 --benchmark_repetitions="$count_runs" \
            >/dev/null
          ;;
      esac || { cat "$out.log" >&2; exit 1; }
    done
  done

  # The system calls of each benchmark of a "calls" row, into
  # results/PROGRAM.BENCHMARK.syscalls: strace's count over 1 + count_runs runs
  # less its count over one, the program's start and end cancelling out.
  syscalls_over() {  # program benchmark runs
    syscalls_of "$results/$1.$2.strace" "$bin/$1" --benchmark_filter="^$2(/|\$)" --benchmark_min_time=0 \
      --benchmark_repetitions="$3"
  }
  for row in "${rows[@]}"; do
    IFS='|' read -r _ ours _ peer _ judged_by <<<"$row"
    [ "$judged_by" = calls ] || continue
    for measured in "$ours" "$peer"; do
      read -r program what <<<"$measured"
      over_all=$(syscalls_over "$program" "$what" $((1 + count_runs)))
      over_one=$(syscalls_over "$program" "$what" 1)
      echo $((over_all - over_one)) >"$results/$program.$what.syscalls"
    done
  done
  cd ..
  load_after=$(cut -d' ' -f1-3 /proc/loadavg)

  echo
  echo "== benchmark summary: judged by instructions (callgrind; $count_runs runs of each benchmark, one of each program), with the system calls (strace) where the peer works in the kernel"
  echo "== times as information ($repetitions repetitions of each benchmark, $runs runs of each program; medians)"
  echo "== load average $load_before before, $load_after after; $(nproc) cores"
  table_row figure ours peer "peer's" ratio target verdict "ours time" "peer's time" ratio cpu spread
  for row in "${rows[@]}"; do
    IFS='|' read -r label ours peer_label peer target judged_by <<<"$row"
    read -r value cpu unit spread <<<"$(measure "$ours")"
    count=$(instructions "$ours")
    time_text=$(printf '%.1f %s' "$value" "$unit")
    if [ -z "$peer" ]; then
      if [ "$target" = - ]; then
        verdict="" target_text=""
      else
        # A target in the figure's own unit: the cpu time, which the load
        # moves less than the wall time.
        verdict="$(judge "$cpu" "$target") (cpu $(printf '%.1f' "$cpu"))" target_text="$target $unit"
      fi
      table_row "$label" "$(millions "$count")" "" "" "" "$target_text" "$verdict" "$time_text" "" "" "" "$spread"
      continue
    fi
    read -r peer_value peer_cpu _ peer_spread <<<"$(measure "$peer")"
    peer_count=$(instructions "$peer")
    if [ "$count" = - ]; then
      # The peak memory: no instructions; judged by itself.
      r=$(ratio "$value" "$peer_value")
    elif [ "$judged_by" = calls ]; then
      calls=$(syscalls "$ours") peer_calls=$(syscalls "$peer")
      r=$(ratio "$(weighed "$count" "$calls")" "$(weighed "$peer_count" "$peer_calls")")
      spread="$calls system calls, peer $peer_calls; $spread"
    else
      r=$(ratio "$count" "$peer_count")
    fi
    table_row "$label" "$(millions "$count")" "$peer_label" "$(millions "$peer_count")" "$r" "${target}x" \
      "$(judge "$r" "$target")" "$time_text" "$(printf '%.1f %s' "$peer_value" "$unit")" \
      "$(ratio "$value" "$peer_value")" "$(ratio "$cpu" "$peer_cpu")" "$spread; peer $peer_spread"
  done
fi

if [ "$web" = 1 ]; then
  ./scripts/web.sh --build-only
  NODE_PATH=/usr/share/nodejs cmake --build build-web -j "$(nproc)" --target option225-startup-timing
  cmake --build "$build" -j "$(nproc)" --target startup-timing
  # Node's engine made to do the same work in the same order whatever else
  # the machine does: everything on the one thread callgrind counts, with no
  # background compiling or collecting (--single-threaded); the WebAssembly
  # compiled by the optimising compiler alone (--no-liftoff), as the row sets
  # optimised code against native code, where the baseline code and its
  # tier-up, by calls counted on background threads, would be neither; the
  # heap grown by a fixed rule, not by collection speeds measured in time
  # (--predictable-gc-schedule); the seeds fixed, which else change the work
  # of the engine's start from one run to the next.
  node_flags=(--single-threaded --no-liftoff --predictable-gc-schedule --hash-seed=1 --random-seed=1)
  wasm_startup=(node "${node_flags[@]}" build-web/bench/option225-startup-timing.js)
  # The start-ups before the counted ones: the engine optimises the hot
  # JavaScript around the WebAssembly (the in-memory file system's reads)
  # as it runs, the last of it by the 900th start-up, so that the counted
  # ones run the optimised code, as the timed ones do after their warm-up.
  warm_runs=1000
  web_count_runs="${BENCH_WEB_COUNT_RUNS:-200}"
  web_runs="${BENCH_WEB_RUNS:-5}"

  # The instructions and the system calls of one start-up, into
  # results/NAME.counts as "instructions system_calls": each counted over
  # warm_runs + web_count_runs start-ups less over warm_runs, divided by
  # web_count_runs, the program's start, its warm-up and its end cancelling
  # out.
  startup_counts() {  # name folder command...
    local name=$1 folder=$2 all=$((warm_runs + web_count_runs))
    shift 2
    local instructions_all instructions_warm calls_all calls_warm
    instructions_all=$(instructions_of "$results/$name.$all.callgrind" "$@" --runs "$all" "$folder")
    instructions_warm=$(instructions_of "$results/$name.$warm_runs.callgrind" "$@" --runs "$warm_runs" "$folder")
    calls_all=$(syscalls_of "$results/$name.$all.strace" "$@" --runs "$all" "$folder")
    calls_warm=$(syscalls_of "$results/$name.$warm_runs.strace" "$@" --runs "$warm_runs" "$folder")
    awk -v i="$((instructions_all - instructions_warm))" -v c="$((calls_all - calls_warm))" -v n="$web_count_runs" \
      'BEGIN { printf "%.0f %.2f\n", i / n, c / n }' >"$results/$name.counts"
  }
  startup_counts option225-startup-timing /sample "${wasm_startup[@]}"
  startup_counts startup-timing sample "$bin/startup-timing"

  # The times, as information: in turns, one median a line.
  : >"$results/startup-timing.txt"
  : >"$results/option225-startup-timing.txt"
  for ((i = 0; i < web_runs; i++)); do
    "$bin/startup-timing" sample >>"$results/startup-timing.txt"
    node build-web/bench/option225-startup-timing.js /sample >>"$results/option225-startup-timing.txt"
  done
  /usr/bin/python3 bench/web_page_bench.py build-web/site "$runs" >"$results/web-page.txt"
  read -r page_ms static_ms page_bytes static_bytes <"$results/web-page.txt"
  # The chart view's core as the page fetches it, served: its loader and
  # its WebAssembly.
  chart_core=(option225-chart.js option225-chart.wasm)
  chart_core_bytes=$(cd build-web/site && stat -c %s "${chart_core[@]}" | awk '{ total += $1 } END { print total }')
  wasm_us=$(median_of "$results/option225-startup-timing.txt" 1)
  native_us=$(median_of "$results/startup-timing.txt" 1)
  range() { sort -g "$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%g-%g", lo, hi }'; }
  read -r wasm_count wasm_calls <"$results/option225-startup-timing.counts"
  read -r native_count native_calls <"$results/startup-timing.counts"
  megabytes() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }

  echo
  echo "== the web edition: the start-up judged by instructions (callgrind) and system calls (strace) over $web_count_runs start-ups after $warm_runs, its times as information ($web_runs timings of each; medians)"
  echo "== the page judged by time ($runs openings of each; medians) and by the bytes it loads"
  table_row figure ours peer "peer's" ratio target verdict "ours time" "peer's time" ratio cpu spread
  r=$(ratio "$(weighed "$wasm_count" "$wasm_calls")" "$(weighed "$native_count" "$native_calls")")
  spread="$wasm_calls system calls, peer $native_calls; instructions alone $(ratio "$wasm_count" "$native_count")"
  spread+="; $(range "$results/option225-startup-timing.txt"); peer $(range "$results/startup-timing.txt")"
  table_row "wasm start-up, files to panel" "$(millions "$wasm_count")" "the native start-up" \
    "$(millions "$native_count")" "$r" 2x "$(judge "$r" 2)" "$(printf '%.1f us' "$wasm_us")" \
    "$(printf '%.1f us' "$native_us")" "$(ratio "$wasm_us" "$native_us")" "" "$spread"
  r=$(ratio "$page_ms" "$static_ms")
  table_row "page opened to panel shown" "$(printf '%.0f ms' "$page_ms")" "static page, same controls" \
    "$(printf '%.0f ms' "$static_ms")" "$r" 1.25x "$(judge "$r" 1.25)" "" "" "" "" ""
  table_row "bytes before the panel shows" "$(megabytes "$page_bytes")" "static page, same controls" \
    "$(megabytes "$static_bytes")" "$(ratio "$page_bytes" "$static_bytes")" "0.6 MB" \
    "$(judge "$page_bytes" 600000)" "" "" "" "" ""
  table_row "chart view's core, bytes" "$(awk -v b="$chart_core_bytes" 'BEGIN { printf "%.1f kB", b / 1e3 }')" \
    "" "" "" "434.5 kB" "$(judge "$chart_core_bytes" 434500)" "" "" "" "" \
    "${chart_core[*]}, $chart_core_bytes bytes"
fi
echo "results: $build/results/"
