#!/usr/bin/env bash
# Configures and builds everything into build/ (override with BUILD_DIR). The one place that
# chooses the compiler, for the README's commands and CI alike: Clang when it is installed
# (scripts/install-deps.sh installs it), whose precompiled headers make the tests' compiles about
# three times cheaper than GCC's; CXX chooses another (CXX=g++). Every other option is a CMake
# default. A tree keeps the compiler it was first configured with.
# One compile more than there are processors, as Ninja itself would run on two: while one compile
# waits on the disk (ccache storing its result, a link reading the libraries) another keeps the
# processors busy. JOBS sets the number.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(( $(nproc) + 1 ))}
if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CXX=clang++
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j "$jobs" "$@"
