#!/usr/bin/env bash
# Builds the test configuration (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every
# test through CTest on Qt's offscreen platform; then the tests of the driver library and of its
# daemon once more under ThreadSanitizer. Exits non-zero on any failure.
# Each phase ends with a "[time]" line: its wall time and the processor seconds it took.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/packages.sh"
"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

phase() {
    local name=$1
    shift
    TIMEFORMAT="[time] $name: %R s wall, %U s user + %S s system"
    time "$@"
}

build="$top/build-test"
phase configure cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALVORA_SANITIZE=ON \
    -DCALVORA_TESTS=ON -DCALVORA_WERROR=ON
phase build cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
phase tests ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300

# The library and the daemon, which callers use from several threads and processes, under
# ThreadSanitizer as well: their two test programs only, in a build of their own (it cannot be
# combined with AddressSanitizer).
tsan="$top/build-tsan"
phase "thread configure" cmake -S "$top" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCALVORA_SANITIZE=OFF -DCALVORA_TESTS=ON -DCALVORA_WERROR=ON \
    "-DCMAKE_C_FLAGS=-fsanitize=thread -fno-omit-frame-pointer" \
    "-DCMAKE_CXX_FLAGS=-fsanitize=thread -fno-omit-frame-pointer"
phase "thread build" cmake --build "$tsan" --parallel "$(nproc)" --target tarvik_tests tarvikd_tests
phase "thread tests" ctest --test-dir "$tsan" --output-on-failure --parallel "$(nproc)" --timeout 300 \
    -L '^tarvikd?_tests$'
