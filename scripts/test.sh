#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# The headers, each compiled on its own, are built with the rest: the test `headers` then only
# finds them built instead of compiling beside the running tests.
"$root/scripts/build.sh" --target all headers_alone
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
# Four tests per processor: many tests spend much of their time waiting on timers and animations,
# so the processors stay busy. TEST_JOBS overrides.
jobs=${JOBS:-$(nproc)}
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure -j "${TEST_JOBS:-$((4 * jobs))}" "$@"
