#!/usr/bin/env bash
# Builds Calvora and the virtual printer's library and starts Calvora in its own working folder,
# run/ at the top of the checkout, where the printer's state, paper roll and protocol log, the
# commercial lines and the exports live. Without a display, the window is served on a virtual
# display reachable from this machine only (VNC on 127.0.0.1).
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

# No display: a virtual one, and a VNC server that listens on the loopback interface only.
screen=99
while [ -e "/tmp/.X11-unix/X$screen" ] || [ -e "/tmp/.X$screen-lock" ]; do screen=$((screen + 1)); done
Xvfb ":$screen" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb $wm $vnc 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$screen" ] && break; sleep 0.1; done
DISPLAY=":$screen" openbox >/dev/null 2>&1 &
wm=$!
port=5900
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
x11vnc -display ":$screen" -localhost -rfbport "$port" -forever -shared -nopw -quiet \
    -o "$workdir/x11vnc.log" >/dev/null 2>&1 &
vnc=$!
cat <<INFO

  This machine has no display, so Calvora runs on a virtual one.
  It is served by VNC on 127.0.0.1:$port, reachable from this machine only.
  From here:            vncviewer 127.0.0.1:$port
  From another machine: ssh -L $port:127.0.0.1:$port <this machine>, then vncviewer 127.0.0.1:$port
  Working folder: $workdir
  Close Calvora (or press Ctrl+C here) to stop.

INFO
DISPLAY=":$screen" "$build/bin/calvora"
