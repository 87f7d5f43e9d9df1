#!/usr/bin/env bash
# How long a contributor waits: clones a commit (HEAD by default) into a temporary folder, runs the
# README's test command there and then the CI script, and prints the wall time of each phase and the
# build's processor seconds. The Debian packages the commands need are installed first, so that
# only building and testing are timed. Run it on a quiet machine.
#   bench/build/run.sh [--test-only] [commit]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
test_only=false
if [ "${1:-}" = "--test-only" ]; then
    test_only=true
    shift
fi
commit=$(git -C "$top" rev-parse "${1:-HEAD}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q --no-checkout "$top" "$work/calvora"
git -C "$work/calvora" checkout -q "$commit"
echo "commit $(git -C "$work/calvora" log -1 --format='%h %s' | cut -c1-90)"
echo "machine: $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"

# Runs a command in the clone, keeps its output in a log and prints its [time] lines and the total.
timed() {
    local name=$1
    shift
    local log="$work/$name.log" status=0
    (cd "$work/calvora" && /usr/bin/time -f '%e %U %S' -o "$work/$name.time" "$@") >"$log" 2>&1 ||
        status=$?
    grep '^\[time\]' "$log" | sed "s/^\[time\]/  $name/" || true
    read -r wall user system < <(tail -1 "$work/$name.time") || true
    echo "  $name in all: ${wall:-?} s wall, ${user:-?} s user + ${system:-?} s system (exit $status)"
    if [ "$status" -ne 0 ]; then
        tail -40 "$log"
        # The whole log outlives the clone, for the failure's details above those last lines.
        local kept
        kept=$(mktemp --tmpdir "calvora-$name-XXXXXX.log")
        cp "$log" "$kept"
        echo "  the whole log: $kept"
        exit "$status"
    fi
}

(cd "$work/calvora" && source scripts/packages.sh &&
    scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" dpkg-dev "${PACKAGE_CHECK_PACKAGES[@]}" time) >/dev/null
timed test-command scripts/test.sh
if ! $test_only; then
    rm -rf "$work/calvora"
    git clone -q --no-checkout "$top" "$work/calvora"
    git -C "$work/calvora" checkout -q "$commit"
    timed ci .ci/run
fi
