#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, ASan+UBSan, libraries instrumented) and runs
# each for a bounded time over its checked-in corpus. New inputs go to a scratch folder, so the
# committed corpus only changes by hand. A crash fails the run and leaves its input in build/fuzz/crashes.
# Usage: scripts/fuzz.sh [seconds per target, default 10] [target ...]
# With CELLBREAK_FUZZ_RUNS=N each target instead runs N inputs from a fixed seed, so a run is the
# same every time (what CI does: a finding there is reproducible, not luck of the clock).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
shift || true
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset fuzz >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in fuzz/*/; do
        name=$(basename "$dir")
        [ "$name" = corpus ] || targets+=("$name")
    done
fi
cmake --build --preset fuzz --target "${targets[@]}"
budget="-max_total_time=$seconds"
[ -n "${CELLBREAK_FUZZ_RUNS:-}" ] && budget="-runs=$CELLBREAK_FUZZ_RUNS -seed=1"
crashes=build/fuzz/crashes
mkdir -p "$crashes"
for name in "${targets[@]}"; do
    scratch=$(mktemp -d)
    echo "fuzz: $name ($budget)"
    if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "build/fuzz/fuzz/$name/$name" $budget -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$crashes/$name-" "$scratch" "fuzz/corpus/$name" \
        > "build/fuzz/$name.log" 2>&1; then
        tail -40 "build/fuzz/$name.log"
        echo "fuzz: $name failed; input kept under $crashes" >&2
        rm -rf "$scratch"
        exit 1
    fi
    grep -E '^stat::number_of_executed_runs|^#[0-9]+.*DONE' "build/fuzz/$name.log" | tail -2 || true
    rm -rf "$scratch"
done
echo "fuzz: every target ran ($budget) without a fault"
