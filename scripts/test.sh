#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the unit and GUI tests in the release and the sanitizer builds, the
# benchmarks in a short smoke mode and each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs=$(nproc)
fuzz_seconds="${VMK_FUZZ_SECONDS:-20}"
screen=(xvfb-run -a -s "-screen 0 1920x1080x24")
# A hung program fails its stage after this many seconds instead of holding
# the whole run.
bench_timeout="${VMK_BENCH_TIMEOUT:-600}"
test_timeout="${VMK_TEST_TIMEOUT:-900}"
started=$(date +%s)
stage() { echo "== $* (at $(( $(date +%s) - started )) s)"; }

for preset in release asan fuzz; do
  stage "build $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

stage "fuzz targets (${fuzz_seconds}s each)"
pids=()
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  timeout $((fuzz_seconds + 120)) "$target" -max_total_time="$fuzz_seconds" -artifact_prefix="build/fuzz/$name-" "$corpus" "${seeds[@]}" \
    >"build/fuzz/$name.log" 2>&1 &
  pids+=("$!:$name")
done
for entry in "${pids[@]}"; do
  if ! wait "${entry%%:*}"; then
    echo "fuzz target ${entry#*:} found a fault:"; tail -n 40 "build/fuzz/${entry#*:}.log"; exit 1
  fi
  echo "fuzz target ${entry#*:}: clean"
done

stage "benchmarks (smoke run)"
for bench in build/release/bench/*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  bench_start=$(date +%s)
  if ! timeout "$bench_timeout" "${screen[@]}" "$bench" --benchmark_min_time=0.01 >/dev/null; then
    echo "benchmark $(basename "$bench") failed or ran over ${bench_timeout}s"; exit 1
  fi
  echo "benchmark $(basename "$bench"): ran in $(( $(date +%s) - bench_start )) s"
done

stage "tests (release)"
"${screen[@]}" ctest --preset release --timeout "$test_timeout"
stage "tests (ASan + UBSan)"
"${screen[@]}" ctest --preset asan --timeout "$test_timeout"
stage "done"
