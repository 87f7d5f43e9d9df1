#!/bin/sh
# Release check: runs the random call sequences against libtarvik.so for long, with many seeds.
# The test suite runs the same target briefly. Use a build with the sanitizers, e.g.
#   scripts/fuzz-tarvik.sh build-test 20 5000
# (build folder, number of seeds, calls per seed). A failure names its seed and call, and the
# same seed repeats it: TARVIK_FUZZ_SEED=<seed> TARVIK_FUZZ_CALLS=<calls> <build>/bin/tarvik_tests
#   --gtest_filter='TarvikFuzzTest.*'
set -eu
build=${1:-build-test}
seeds=${2:-20}
calls=${3:-5000}
tests="$build/bin/tarvik_tests"
[ -x "$tests" ] || { echo "fuzz-tarvik: $tests not built (target tarvik_tests)" >&2; exit 2; }
first=${TARVIK_FUZZ_FIRST_SEED:-1}
seed=$first
while [ "$seed" -lt $((first + seeds)) ]; do
    echo "seed $seed, $calls calls"
    TARVIK_FUZZ_SEED=$seed TARVIK_FUZZ_CALLS=$calls \
        "$tests" --gtest_filter='TarvikFuzzTest.*' --gtest_brief=1
    seed=$((seed + 1))
done
echo "fuzz-tarvik: $seeds seeds of $calls calls passed"
