#!/usr/bin/env bash
# Builds the state fuzzer (clang, libFuzzer, ASan, UBSan) in build/fuzz and runs
# it for a bounded time: scripts/run-fuzzer.sh [seconds, default 60]
# New interesting inputs go to build/fuzz-corpus (the committed seeds stay as
# they are). An input that makes it fail is saved under build/fuzz-findings/:
# copy it into tests/fuzz/regressions/ so the normal test suite replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
bash "$root/scripts/setup.sh"
mkdir -p "$root/build" "$root/build/fuzz-corpus" "$root/build/fuzz-findings"

CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$root/build/fuzz" \
    -DKESTRAMON_FUZZ=ON -DKESTRAMON_BUILD_TESTS=OFF -- kestramon_state_fuzzer

source "$root/scripts/sanitizer-env.sh"
# Leak checks stay with the test suite: libFuzzer's own bookkeeping between inputs
# and the processor kept alive across inputs would only add noise here.
export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
status=0
"$root/build/fuzz/tests/fuzz/kestramon_state_fuzzer" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
    -dict="$root/tests/fuzz/StateFuzzer.dict" -print_final_stats=1 \
    -artifact_prefix="$root/build/fuzz-findings/" \
    "$root/build/fuzz-corpus" "$root/tests/fuzz/corpus" "$root/tests/fuzz/regressions" || status=$?
if [ "$status" -ne 0 ]; then
    echo "The state fuzzer failed. The input is in $root/build/fuzz-findings/;" >&2
    echo "copy it into tests/fuzz/regressions/ and fix what it shows." >&2
fi
exit "$status"
