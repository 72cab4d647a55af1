#!/usr/bin/env bash
# Runs every test: installs what is missing, builds both configurations,
# starts its own X displays and Wine prefixes, runs ctest on both builds and
# stops what it started. Ends with one line "N passed, N failed".
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash tools/install-deps.sh || exit 1
mkdir -p build
{ cmake --preset windows && cmake --build --preset windows; } >build/build-windows.log 2>&1 ||
    { cat build/build-windows.log; echo "0 passed, 1 failed"; exit 1; }
{ cmake --preset native && cmake --build --preset native; } >build/build-native.log 2>&1 ||
    { cat build/build-native.log; echo "0 passed, 1 failed"; exit 1; }

source tests/e2e/environment.sh
start_test_environment || { echo "0 passed, 1 failed"; exit 1; }
trap stop_test_environment EXIT

jobs=$(nproc)
passed=0
failed=0
for preset in windows native; do
    log="build/ctest-$preset.log"
    ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log"
    summary=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
    if [ -z "$summary" ]; then
        failed=$((failed + 1))  # ctest itself did not finish
        continue
    fi
    read -r failures _ _ _ _ total <<<"$summary"
    passed=$((passed + total - failures))
    failed=$((failed + failures))
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
