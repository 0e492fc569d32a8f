#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (override with BUILD_DIR) and runs the tests there, headless; undefined behaviour stops a test
# at once (halt on error). Any further arguments go to ctest (e.g. -R '^engine_'). --build-only
# and --test-only split the two steps (--test-only runs a tree already built with these flags).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-asan}
jobs=${JOBS:-$(nproc)}
step=all
case "${1:-}" in
  --build-only) step=build; shift ;;
  --test-only) step=test; shift ;;
esac

if [ "$step" != test ]; then
  "$root/scripts/install-deps.sh"
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # The sanitizers make the tests several times slower: the long room storms get a longer limit.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOKER_TEST_TIMEOUT=1200 \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build "$build" -j "$jobs"
fi

if [ "$step" != build ]; then
  export QT_QPA_PLATFORM=offscreen
  # Leaks are not what this run looks for (Qt keeps its singletons to the end); a finding stops
  # the test with a stack trace.
  asan=detect_leaks=0:abort_on_error=1:detect_stack_use_after_return=1
  export ASAN_OPTIONS=${ASAN_OPTIONS:-$asan:strict_string_checks=1}
  # QtTest stops a test function after five minutes; the room storms need longer here.
  export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-1200000}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  if [ $# -gt 0 ]; then
    ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
  else
    # The web pages' tests load the system's web engine and its X libraries, which trip two checks
    # inside themselves (a sized delete of another type in the engine, strndup over an unended
    # buffer in libxkbcommon-x11): those tests run without these two checks, the rest with all.
    # The test `headers` only compiles (every header on its own): nothing of it runs here.
    status=0
    ctest --test-dir "$build" --output-on-failure -j "$jobs" -E '^web_|^headers$' || status=$?
    ASAN_OPTIONS=${SANITIZE_WEB_ASAN_OPTIONS:-$asan:new_delete_type_mismatch=0} \
      ctest --test-dir "$build" --output-on-failure -j "$jobs" -R '^web_' || status=$?
    exit $status
  fi
fi
