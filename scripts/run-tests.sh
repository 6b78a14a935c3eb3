#!/usr/bin/env bash
# Builds KESTRAMON with its test suite and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
mkdir -p "$root/build"

bash "$root/scripts/build.sh" "$root/build/release" -DKESTRAMON_BUILD_TESTS=ON
# Editor tests need a display: run the whole suite on a virtual one.
xvfb-run -a ctest --test-dir "$root/build/release" --output-on-failure --parallel "$(nproc)"
