#!/usr/bin/env bash
# Builds the release tree and prints the cost of the audio block per scenario:
# scripts/run-benchmark.sh [--seconds S]   (default 20 s of audio per scenario)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
mkdir -p "$root/build"
bash "$root/scripts/build.sh" "$root/build/release" -DKESTRAMON_BUILD_TESTS=ON -- kestramon_benchmark
"$root/build/release/tests/kestramon_benchmark" "$@"
