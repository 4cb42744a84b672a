#!/usr/bin/env bash
# `make bench`: times Extract on real and repetitive corpora, one process per case so that each
# peak memory figure belongs to its case, and the literal reference pipeline on the English cases
# (capped at 60 s each) for the speed ratio. Prints the tables and writes them to
# BUILD/bench-results.txt; the raw records go to BUILD/bench-records.tsv.
#
#   scripts/bench.sh [BUILD]      BUILD defaults to build
#   MORIVANE_BENCH_RUNS=3         runs of each engine case (the report keeps the fastest)
#   MORIVANE_BENCH_REFERENCE=0    skip the literal reference runs
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build="$root/$build" ;; esac
runs=${MORIVANE_BENCH_RUNS:-1}
with_reference=${MORIVANE_BENCH_REFERENCE:-1}
cap=60
data="$root/.bench-data"

"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target morivane-bench
bench="$build/bench/morivane-bench"

echo "Preparing corpora in $data ..."
"$root/bench/prepare_corpora.sh" "$data"

records="$build/bench-records.tsv"
results="$build/bench-results.txt"
: > "$records"

# name corpus units: the report's goals refer to these case names.
corpora=(
  "bible-1m en.txt 1000000"
  "en-10m en.txt 10000000"
  "rep-10m repeat.txt 10000000"
  "single-1m single.txt 1000000"
  "ja-1m ja.txt 1000000"
  "ja-10m ja.txt 10000000"
  "zh-1m zh.txt 1000000"
)
# Prints the file and units of the named corpus.
corpus_of() {
  local c n f u
  for c in "${corpora[@]}"; do
    read -r n f u <<< "$c"
    if [ "$n" = "$1" ]; then echo "$f $u"; return; fi
  done
  echo "bench.sh: no corpus named $1" >&2
  return 1
}

# name mode removeDuplicates removeIncluded literal-reference
cases=(
  "bible-1m 2 1 1 ref"  "bible-1m 2 0 0 -"  "bible-1m 3 1 1 ref"  "bible-1m 3 0 0 -"
  "en-10m 2 1 1 ref"    "en-10m 2 0 0 -"    "en-10m 3 1 1 ref"    "en-10m 3 0 0 -"
  "rep-10m 2 1 1 -"     "rep-10m 2 0 0 -"   "rep-10m 3 1 1 -"     "rep-10m 3 0 0 -"
  "single-1m 2 1 1 -"   "single-1m 2 0 0 -" "single-1m 3 1 1 -"   "single-1m 3 0 0 -"
  "ja-1m 0 1 1 -"       "ja-1m 3 1 1 -"     "ja-10m 0 1 1 -"      "ja-10m 3 1 1 -"
  "zh-1m 1 1 1 -"       "zh-1m 3 1 1 -"
)

started=$(date +%s)
for c in "${cases[@]}"; do
  read -r name mode dup incl ref <<< "$c"
  read -r file units <<< "$(corpus_of "$name")"
  args=(--case "$name" --corpus "$data/$file" --units "$units" --mode "$mode" --dup "$dup" --incl "$incl")
  for _ in $(seq "$runs"); do
    printf '%-10s mode %s dup %s incl %s ... ' "$name" "$mode" "$dup" "$incl" >&2
    "$bench" run "${args[@]}" | tee -a "$records" | cut -f8 | sed 's/$/ s/' >&2
  done
  if [ "$ref" = ref ] && [ "$with_reference" = 1 ]; then
    printf '%-10s mode %s dup %s incl %s literal reference (cap %s s) ... ' "$name" "$mode" "$dup" "$incl" "$cap" >&2
    if "$bench" reference "${args[@]}" --cap "$cap" > "$records.ref"; then
      tee -a "$records" < "$records.ref" | cut -f7,8 | tr '\t' ' ' >&2
    else
      echo "not built into morivane-bench" >&2
    fi
    rm -f "$records.ref"
  fi
done
elapsed=$(( $(date +%s) - started ))

{
  echo "Morivane extraction benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "Machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "Runs per engine case: $runs (fastest shown, highest peak); literal reference capped at $cap s; all cases took $elapsed s"
  echo "Corpora:"
  sed 's/^/  /' "$data/SOURCES"
  echo
  "$bench" report "$records"
} | tee "$results"
echo "Written to $results"
