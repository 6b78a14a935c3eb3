#!/usr/bin/env bash
# Builds KESTRAMON with its test suite and runs every test, then runs the suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, the thread-safety
# test under ThreadSanitizer, and the state fuzzer for a bounded time
# (KESTRAMON_FUZZ_SECONDS, default 60; 0 skips it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
mkdir -p "$root/build"

stage_start=$SECONDS
stage() { echo "== $1 ($((SECONDS - stage_start)) s so far)"; }

stage "release build"
bash "$root/scripts/build.sh" "$root/build/release" -DKESTRAMON_BUILD_TESTS=ON
stage "release tests"
# Editor tests need a display: run the whole suite on a virtual one.
# A hang fails after ten minutes instead of holding the run to the end.
xvfb-run -a ctest --test-dir "$root/build/release" --output-on-failure --parallel "$(nproc)" --timeout 600

stage "sanitizer build (ASan + UBSan)"
bash "$root/scripts/build.sh" "$root/build/asan" -DKESTRAMON_BUILD_TESTS=ON -DKESTRAMON_SANITIZE=ON
stage "sanitizer tests"
(
    source "$root/scripts/sanitizer-env.sh"
    # Tests named Long* (suite or test) run only in the release build: they add
    # minutes under the sanitizers and nothing that the shorter tests miss.
    export GTEST_FILTER="-Long*:*.Long*"
    xvfb-run -a ctest --test-dir "$root/build/asan" --output-on-failure --parallel "$(nproc)" --timeout 900
)

stage "ThreadSanitizer build and thread-safety test"
bash "$root/scripts/run-tsan.sh"

fuzz_seconds=${KESTRAMON_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
    stage "state fuzzer (${fuzz_seconds} s)"
    bash "$root/scripts/run-fuzzer.sh" "$fuzz_seconds"
fi
stage "done"
