#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the optimised build, then the build with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
for preset in ci dev; do
    echo "== $preset =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
if [ -x scripts/run-fuzz.sh ]; then
    scripts/run-fuzz.sh
fi
