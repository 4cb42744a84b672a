#!/usr/bin/env bash
# `make bench`: times Extract on real and repetitive corpora, one process per case so that each
# peak memory figure belongs to its case, and the literal reference pipeline on the English cases
# (capped at 60 s each) for the speed ratio. Prints the tables and writes them to
# BUILD/bench-results.txt; the raw records go to BUILD/bench-records.tsv.
#
#   scripts/bench.sh [BUILD]      BUILD defaults to build
#   MORIVANE_BENCH_RUNS=3         runs of each engine case (the report keeps the fastest)
#   MORIVANE_BENCH_REFERENCE=0    skip the literal reference runs
#   MORIVANE_BENCH_ONLY=REGEX     only the cases whose "name mode M dup D incl I" matches,
#                                 e.g. 'en-10m mode 3' or '^ja-'
#   MORIVANE_BENCH_EXPRESSIONS=0  skip the expression table's benchmark (list, sorts, filters
#                                 after a 10M-unit run with about a million expressions)
#   MORIVANE_BENCH_HUGE=1         also the 1,000,000,000-unit cases (shuf-1g, modes 3 and 2, the
#                                 modes without an analyser, default options; one run each): the
#                                 real corpora's sentences shuffled, built once into the cache
#                                 (shuffled-1g.txt, about 1.4 GB); long, and most of 24 GiB.
#                                 Alone: MORIVANE_BENCH_HUGE=1 MORIVANE_BENCH_ONLY=shuf make bench
#
# Every case runs on every core the process may use (--threads left to its default), but a case
# named NAME-1t, which is NAME's text on one thread (--threads 1), for the threads' goal.
#
# Each engine run also times the suffix array and its common prefixes alone on the same text
# (the "sa+lcp" columns). The cases marked cli also time whole morivane-cli processes on the
# same text written to a file (and, when hyperfine is installed, hyperfine's own summary).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build="$root/$build" ;; esac
runs=${MORIVANE_BENCH_RUNS:-1}
huge=${MORIVANE_BENCH_HUGE:-0}
with_reference=${MORIVANE_BENCH_REFERENCE:-1}
only=${MORIVANE_BENCH_ONLY:-}
cap=60
# An engine run that takes this long has hung; the literal reference stops itself at $cap. The
# billion-unit cases (reading the corpus, Extract, then the suffix array alone) gets hours.
engine_cap=900
huge_cap=10800
data="$root/.bench-data"

"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j 2 --target morivane-bench morivane-cli
with_expressions=${MORIVANE_BENCH_EXPRESSIONS:-1}
if [ "$with_expressions" = 1 ]; then
  cmake --build "$build" -j 2 --target morivane-expression-bench
  if grep -q '^MORIVANE_GUI:BOOL=ON' "$build/CMakeCache.txt"; then
    cmake --build "$build" -j 2 --target morivane-expression-view-bench
  fi
fi
bench="$build/bench/morivane-bench"
cli="$build/cli/morivane-cli"

echo "Preparing corpora in $data ..."
"$root/bench/prepare_corpora.sh" "$data"
# The file's name says its size, so that a cache made for another size is never taken for it.
huge_units=1000000000
huge_file=shuffled-1g.txt
if [ "$huge" = 1 ] && [ ! -s "$data/$huge_file" ]; then
  echo "Shuffling the corpora's sentences into $huge_units units ..."
  "$bench" shuffle --out "$data/$huge_file.tmp" --units "$huge_units" --seed 12 \
    "$data/en.txt" "$data/ja.txt" "$data/zh.txt"
  mv "$data/$huge_file.tmp" "$data/$huge_file"
fi

records="$build/bench-records.tsv"
results="$build/bench-results.txt"
: > "$records"

# name corpus units [documents]: the report's goals refer to these case names. A collection
# case cuts its units into that many documents of equal length (docs-10m: en-10m as 100 files).
corpora=(
  "bible-1m en.txt 1000000"
  "en-10m en.txt 10000000"
  "docs-10m en.txt 10000000 100"
  "rep-10m repeat.txt 10000000"
  "single-1m single.txt 1000000"
  "ja-1m ja.txt 1000000"
  "ja-10m ja.txt 10000000"
  "ja-10m-1t ja.txt 10000000"
  "zh-1m zh.txt 1000000"
  "shuf-1g $huge_file $huge_units"
)
# Prints the file, units and documents of the named corpus.
corpus_of() {
  local c n f u d
  for c in "${corpora[@]}"; do
    read -r n f u d <<< "$c"
    if [ "$n" = "$1" ]; then echo "$f $u ${d:-1}"; return; fi
  done
  echo "bench.sh: no corpus named $1" >&2
  return 1
}

# name mode removeDuplicates removeIncluded literal-reference [cli]
cases=(
  "bible-1m 2 1 1 ref cli"  "bible-1m 2 0 0 -"  "bible-1m 3 1 1 ref"  "bible-1m 3 0 0 -"
  "en-10m 2 1 1 ref"    "en-10m 2 0 0 -"    "en-10m 3 1 1 ref"    "en-10m 3 0 0 -"
  "docs-10m 2 1 1 -"    "docs-10m 3 1 1 -"
  "rep-10m 2 1 1 -"     "rep-10m 2 0 0 -"   "rep-10m 3 1 1 -"     "rep-10m 3 0 0 -"
  "single-1m 2 1 1 -"   "single-1m 2 0 0 -" "single-1m 3 1 1 -"   "single-1m 3 0 0 -"
  "ja-1m 0 1 1 -"       "ja-1m 3 1 1 -"     "ja-10m 0 1 1 -"      "ja-10m 3 1 1 -"
  "ja-10m-1t 0 1 1 -"
  "zh-1m 1 1 1 -"       "zh-1m 3 1 1 -"
)
[ "$huge" = 1 ] && cases+=("shuf-1g 3 1 1 -" "shuf-1g 2 1 1 -")

# Runs one command of morivane-bench; its record joins the results, and a failure is noted
# rather than ending the whole benchmark. Prints what the record says to stderr.
failures=()
one() {
  local label=$1 fields=$2
  shift 2
  printf '%-48s ' "$label" >&2
  local status=0
  timeout "$case_cap" "$bench" "$@" > "$records.one" || status=$?
  if [ "$status" -eq 0 ] && [ -s "$records.one" ]; then
    cat "$records.one" >> "$records"
    cut -f"$fields" "$records.one" | tr '\t' ' ' >&2
  else
    echo "failed (exit $status)" >&2
    failures+=("$label: exit $status")
  fi
  rm -f "$records.one"
}

started=$(date +%s)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
hyperfine_notes="$build/bench-hyperfine.txt"
: > "$hyperfine_notes"
for c in "${cases[@]}"; do
  read -r name mode dup incl ref with_cli <<< "$c"
  read -r file units documents <<< "$(corpus_of "$name")"
  args=(--case "$name" --corpus "$data/$file" --units "$units" --documents "$documents"
        --mode "$mode" --dup "$dup" --incl "$incl")
  case $name in *-1t) args+=(--threads 1) ;; esac
  label="$name mode $mode dup $dup incl $incl"
  if [ -n "$only" ] && ! grep -Eq -- "$only" <<< "$label"; then continue; fi
  case_runs=$runs
  case_cap=$engine_cap
  if [ "$units" -ge 100000000 ]; then
    case_runs=1
    case_cap=$huge_cap
  fi
  for _ in $(seq "$case_runs"); do
    one "$label" 7-9 run "${args[@]}"
  done
  if [ "${with_cli:-}" = cli ]; then
    "$bench" cut --corpus "$data/$file" --units "$units" --out "$data/$name.txt"
    one "$label morivane-cli process" 7-9 cli --case "$name" --cli "$cli" --file "$data/$name.txt" \
      --units "$units" --mode "$mode" --dup "$dup" --incl "$incl" --runs "$(( runs < 3 ? 3 : runs ))"
    if command -v hyperfine > /dev/null; then
      cli_args=(--quiet --mode "$mode")
      [ "$dup" = 0 ] && cli_args+=(--keep-duplicates)
      [ "$incl" = 0 ] && cli_args+=(--keep-included)
      hyperfine --style basic --warmup 1 --runs 10 --output null \
        "$cli ${cli_args[*]} $data/$name.txt" >> "$hyperfine_notes" 2>&1 || true
    fi
  fi
  if [ "$ref" = ref ] && [ "$with_reference" = 1 ]; then
    one "$label literal (cap $cap s)" 7-9 reference "${args[@]}" --cap "$cap"
  fi
done
elapsed=$(( $(date +%s) - started ))

{
  echo "Morivane extraction benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "Machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)," \
       "load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "Runs per engine case: $runs (fastest shown, highest peak); literal reference capped at $cap s; all cases took $elapsed s"
  echo "Corpora:"
  sed 's/^/  /' "$data/SOURCES"
  echo
  "$bench" report "$records"
  if [ -s "$hyperfine_notes" ]; then
    echo
    echo "hyperfine on the same morivane-cli commands:"
    sed 's/^/  /' "$hyperfine_notes"
  fi
  for f in "${failures[@]}"; do echo "FAILED: $f"; done
  if [ "$with_expressions" = 1 ]; then
    # Every character a token and the inclusion filter off: about a million expressions.
    expression_args=(--corpus "$data/en.txt" --units 10000000 --mode 3 --dup 1 --incl 0)
    echo
    echo "Expression table (fastest of 5 runs; target: each step under 200 ms):"
    "$build/bench/morivane-expression-bench" "${expression_args[@]}" --runs 5
    if [ -x "$build/bench/morivane-expression-view-bench" ]; then
      echo
      echo "Expression table and result list in Qt, painted offscreen (fastest of 3 runs):"
      QT_QPA_PLATFORM=offscreen "$build/bench/morivane-expression-view-bench" \
        "${expression_args[@]}" --runs 3 2>/dev/null
    fi
  fi
} | tee "$results"
echo "Written to $results"
