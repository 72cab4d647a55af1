#!/usr/bin/env bash
# Builds what the benchmarks need, starts a display and a Wine prefix, runs
# saver_launch_bench and frame_paint_bench on them and stops what it started.
#
#   tools/bench/run.sh [runs]
#
# QUESSA_BENCH_WINDOWS_BUILD and QUESSA_BENCH_NATIVE_BUILD name other build
# folders, already configured, instead of the presets' build/windows and
# build/native.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
windows_build=${QUESSA_BENCH_WINDOWS_BUILD:-$root/build/windows}
native_build=${QUESSA_BENCH_NATIVE_BUILD:-$root/build/native}
runs=${1:-7}
cd "$root"

build_log=$(mktemp)
{
    [ -f "$windows_build/CMakeCache.txt" ] || cmake --preset windows
    [ -f "$native_build/CMakeCache.txt" ] || cmake --preset native
    cmake --build "$windows_build" --target quessa1 saver_baseline frame_paint_bench
    cmake --build "$native_build" --target saver_launch_bench
} >"$build_log" 2>&1 || { cat "$build_log"; rm -f "$build_log"; exit 1; }
rm -f "$build_log"

source tests/e2e/environment.sh
trap stop_test_environment EXIT
start_test_environment
export QUESSA_WINDOWS_BIN=$windows_build/bin

"$native_build/tools/bench/saver_launch_bench" "$runs"
echo
wine "$windows_build/bin/frame_paint_bench.exe" </dev/null
