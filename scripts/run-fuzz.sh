#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz: clang, AddressSanitizer and UBSan) and runs each for
# a short fixed time on its corpus in fuzz/corpus. A crash, a sanitizer report, a leak or an
# input taking more than a second fails the run; the input is kept in the build's findings.
# FUZZ_SECONDS sets the time per target (15 by default), FUZZ_BUILD_DIR the build folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${FUZZ_SECONDS:-15}
# A fixed seed makes a run repeatable: a slower machine runs a prefix of the same inputs, and a
# finding comes back on the next run. FUZZ_SEED=0 lets libFuzzer pick one, for exploring.
seed=${FUZZ_SEED:-1}
build=${FUZZ_BUILD_DIR:-build/fuzz}
targets=(engine text options records decimal)

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

findings=$build/findings
mkdir -p "$findings"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
    echo "== fuzz_$t: ${seconds} s"
    mkdir -p "$work/$t"
    # New inputs go to the scratch folder; the corpus in the repository is only read.
    if ! "$build"/fuzz/fuzz_"$t" -max_total_time="$seconds" -seed="$seed" -timeout=1 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$t-" "$work/$t" "fuzz/corpus/$t" \
        >"$work/$t.log" 2>&1; then
        tail -n 60 "$work/$t.log"
        echo "fuzz_$t failed; the input is in $findings" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$work/$t.log" || true
done
