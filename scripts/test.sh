#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
# Four tests per processor: many tests spend much of their time waiting on timers and animations,
# so the processors stay busy. TEST_JOBS overrides.
jobs=${JOBS:-$(nproc)}
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure -j "${TEST_JOBS:-$((4 * jobs))}" "$@"
