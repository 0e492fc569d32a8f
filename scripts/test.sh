#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
# Twice as many tests as processors: many tests spend much of their time waiting on timers and
# animations, so the processors stay busy (two cores: 44 s instead of 64 s). TEST_JOBS overrides.
jobs=${JOBS:-$(nproc)}
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure -j "${TEST_JOBS:-$((2 * jobs))}" "$@"
