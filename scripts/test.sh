#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
# the normal build, the AddressSanitizer/UBSan build and the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
# no reset: a client that connects as the last one leaves is not dropped
screen="-noreset -screen 0 1280x1024x24"
root=$(pwd)

echo "== build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
xvfb-run -a -s "$screen" ctest --test-dir build --output-on-failure -j 4

echo "== sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"
echo "== sanitizer tests"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
xvfb-run -a -s "$screen" ctest --test-dir build-asan --output-on-failure -j 4

echo "== fuzz build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"
fuzz_seconds=${QOR_FUZZ_SECONDS:-30}
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  echo "== $name for ${fuzz_seconds}s"
  work=$(mktemp -d)
  seeds="fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  "$f" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
       -artifact_prefix="$work/" "$work" 2>"$work.log" || { tail -n 60 "$work.log"; echo "$name failed"; exit 1; }
  grep -E '^(Done|#[0-9]+ *DONE)' "$work.log" | tail -n 1 || true
  rm -rf "$work" "$work.log"
done
echo "all builds and tests passed"
