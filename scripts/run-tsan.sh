#!/usr/bin/env bash
# Builds the unit tests with ThreadSanitizer in build/tsan and runs the tests that
# drive the processor from two threads at once (audio and message thread).
# Any race report fails the run; tests/sanitizers/tsan.supp lists the
# framework-internal reports that are suppressed, each with its reason.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
mkdir -p "$root/build"
bash "$root/scripts/build.sh" "$root/build/tsan" -DKESTRAMON_BUILD_TESTS=ON -DKESTRAMON_TSAN=ON -- kestramon_thread_tests
source "$root/scripts/sanitizer-env.sh"
"$root/build/tsan/tests/kestramon_thread_tests"
