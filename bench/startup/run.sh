#!/usr/bin/env bash
# Times Calvora's start-up to its first main-window activation against a bare Qt window showing
# one label, started the same way. Each probe prints its moments since the launch (stamps.h):
#   main     the program's main() entered (loading of the program and its libraries)
#   app      the QApplication constructed (platform plugin, fonts database not yet)
#   shown    the main window shown
#   active   its first activation handled (the goal's measure)
#   dialogs  Calvora only: the last dialog of the catalogue created
# and the wall time of the whole process ("exit"); each moment also with the processor time the
# process had used by then (".cpu": on a busy machine the wall time mostly measures the others).
# The runs alternate between the two probes so that a change in the machine's load touches both
# alike.
# Usage: bench/startup/run.sh [runs]   (default 30)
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

run_once() { # program output-file
    local start end line
    start=${EPOCHREALTIME/./}
    line=" $(CALVORA_BENCH_T0=$start "$1" 2>/dev/null)"
    end=${EPOCHREALTIME/./}
    echo "$line exit=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", (e - s) / 1000 }')" >>"$2"
}

"$build/bin/bare_startup_probe" >/dev/null 2>&1 # warm the page cache
"$build/bin/calvora_startup_probe" >/dev/null 2>&1
for _ in $(seq "$runs"); do
    run_once "$build/bin/bare_startup_probe" "$work/bare"
    run_once "$build/bin/calvora_startup_probe" "$work/calvora"
done

# Median of each stamp over the runs: "name median" lines.
medians() {
    tr ' ' '\n' <"$1" | awk -F= 'NF == 2 { v[$1] = v[$1] " " $2 }
        END { for (k in v) print k, v[k] }' | while read -r name values; do
        printf '%s %s\n' "$name" "$(printf '%s\n' $values | sort -n |
            awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')"
    done
}
part() { awk -v k="$2" '$1 == k { print $2 }' <<<"$1"; }
bare=$(medians "$work/bare")
calvora=$(medians "$work/calvora")

echo "platform: $QT_QPA_PLATFORM, runs: $runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)," \
     "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
printf '%-10s %10s %10s %12s %12s   (medians, ms since launch)\n' "" "bare+label" "Calvora" \
       "bare cpu" "Calvora cpu"
for name in main app shown active dialogs exit; do
    printf '%-10s %10s %10s %12s %12s\n' "$name" "$(part "$bare" "$name")" \
           "$(part "$calvora" "$name")" "$(part "$bare" "$name.cpu")" "$(part "$calvora" "$name.cpu")"
done
# The ratio of the medians, and the spread of the ratio of each pair of neighbouring runs.
ratio() { # stamp label
    paste -d' ' <(grep -o " $1=[0-9.]*" "$work/bare" | cut -d= -f2) \
                <(grep -o " $1=[0-9.]*" "$work/calvora" | cut -d= -f2) |
        awk '{ print $2 / $1 }' | sort -n |
        awk -v c="$(part "$calvora" "$1")" -v b="$(part "$bare" "$1")" -v label="$2" \
            '{ r[NR] = $1 } END { printf "ratio, %s: %.2f   per run: min %.2f, median %.2f, max %.2f\n",
                 label, c / b, r[1], r[int((NR + 1) / 2)], r[NR] }'
}
ratio active "first activation, wall time"
ratio active.cpu "first activation, processor time"
