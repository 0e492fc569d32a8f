#!/usr/bin/env bash
# check-includes.sh [--headers] [compiler...]: proves that every source file includes what it
# uses, by compiling each one on its own: no unity batches, no precompiled headers, nothing linked
# (and without optimisation, so it is quick). Every header is compiled on its own as well (a file
# that includes only it: the target headers_alone), which finds what a header leaves to the
# includes of the .cpp before it; --headers compiles only those. With no compiler it checks with
# g++ and, when installed, clang++, each in a tree of its own (build-includes-g++/,
# build-includes-clang++/; BUILD_ROOT moves them). Run it before pushing a change that adds or
# moves includes; the normal build can hide a missing include behind its batches or precompiled
# headers. (The test `headers` builds headers_alone in the normal tree, with its precompiled
# headers: quick, but blind to a missing Qt include.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

only_headers=false
if [ "${1:-}" = --headers ]; then
  only_headers=true
  shift
fi

compilers=("$@")
if ((${#compilers[@]} == 0)); then
  compilers=(g++)
  command -v clang++ >/dev/null && compilers+=(clang++)
fi

status=0
for cxx in "${compilers[@]}"; do
  build=${BUILD_ROOT:-$root}/build-includes-$(basename "$cxx")
  echo "== $cxx: compiling every file on its own in $build"
  CXX=$cxx cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" -DPOKER_UNITY_BUILD=OFF -DPOKER_PCH=OFF \
    -DPOKER_TEST_PCH=OFF >/dev/null
  if $only_headers; then
    objects=(headers_alone)
  else
    # Every object file, the moc files' and the headers' included; no library or program is linked.
    mapfile -t objects < <(ninja -C "$build" -t targets all | sed -n 's/^\([^:]*\.o\): .*/\1/p')
  fi
  if ! ninja -C "$build" -j "$jobs" -k 0 "${objects[@]}"; then
    echo "check-includes: a file does not compile on its own with $cxx (see above)" >&2
    status=1
  fi
done
exit $status
