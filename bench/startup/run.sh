#!/usr/bin/env bash
# Times Calvora's start-up to its first main-window activation against a bare Qt window started
# the same way. Usage: bench/startup/run.sh [runs]   (default 30)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="$top/build-startup"
runs=${1:-30}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVORA_TESTS=OFF -DCALVORA_BENCH=ON >/dev/null
cmake --build "$build" --target calvora_startup_probe bare_startup_probe tarvik >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

median_ms() { # program
    local times=()
    "$1" >/dev/null 2>&1 # warm the page cache
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$1" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m=a[int((NR+1)/2)]; printf "%.1f", m/1000}'
}

bare=$(median_ms "$build/bin/bare_startup_probe")
calvora=$(median_ms "$build/bin/calvora_startup_probe")
echo "platform: $QT_QPA_PLATFORM, runs: $runs, $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
echo "bare Qt window to first activation: ${bare} ms (median)"
echo "Calvora to first activation:         ${calvora} ms (median)"
awk -v c="$calvora" -v b="$bare" 'BEGIN { printf "ratio: %.2f\n", c / b }'
