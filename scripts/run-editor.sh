#!/usr/bin/env bash
# Installs what is missing, builds qor and starts it on the example chart.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target qor
exec build/editor/qor examples/example.gt
