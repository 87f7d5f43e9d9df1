#!/usr/bin/env bash
# Builds Calvora and the virtual printer's library and starts Calvora in its own working folder,
# run/ at the top of the checkout, where the printer's state, paper roll and protocol log, the
# commercial lines and the exports live. Without a display, the window is served on a virtual
# display reachable from this machine only (VNC on 127.0.0.1), and only with the password that
# the run prints (scripts/serve-vnc.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/packages.sh"
packages=("${BUILD_PACKAGES[@]}")
[ -z "${DISPLAY:-}" ] && packages+=("${DISPLAY_PACKAGES[@]}")
"$top/scripts/deps.sh" "${packages[@]}"

build="$top/build-run"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVORA_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target calvora tarvik tarvikctl ostrel bobina calvora_error_list

workdir="$top/run"
mkdir -p "$workdir"
cd "$workdir"
# The error list that "Suporte > Códigos de erro" opens from the working folder, as built.
cp -f "$build/bin/errosecf.txt" "$workdir/errosecf.txt"
export PATH="$build/bin:$PATH"   # tarvikctl, ostrel and bobina, for the operator's convenience

if [ -n "${DISPLAY:-}" ]; then
    exec "$build/bin/calvora"
fi

# No display: a virtual one, served by VNC on the loopback interface to this user only.
exec "$top/scripts/serve-vnc.sh" Calvora "$workdir" "$build/bin/calvora"
