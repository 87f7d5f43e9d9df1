#!/usr/bin/env bash
# Runs a program on a virtual display served by VNC on 127.0.0.1, for the user who starts it only:
# the display lets in only clients that hold its cookie, and the VNC server asks for a password
# made for this run and printed with the instructions. Cookie and password live in a folder only
# that user can open, and go with it when the program ends.
#
#   serve-vnc.sh NAME WORKING_FOLDER PROGRAM [ARGUMENTS...]
#
# NAME is what the instructions call the program; the VNC server's log goes to the working folder.
set -euo pipefail
if [ $# -lt 3 ]; then
    echo "usage: $0 NAME WORKING_FOLDER PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
name=$1
workdir=$2
shift 2

umask 077
private=$(mktemp -d "${TMPDIR:-/tmp}/vnc-display.XXXXXXXX")
xvfb=
wm=
cleanup() {
    if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
    # The VNC server ends with its display.
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$private"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Random characters that read unambiguously; 32 of them, so that each byte picks one evenly.
random_text() {
    local alphabet=ABCDEFGHJKLMNPQRSTUVWXYZ23456789 text= byte
    for byte in $(od -An -N"$1" -tu1 /dev/urandom); do
        text+=${alphabet:byte % 32:1}
    done
    printf '%s' "$text"
}

screen=99
while [ -e "/tmp/.X11-unix/X$screen" ] || [ -e "/tmp/.X$screen-lock" ]; do screen=$((screen + 1)); done

# The display's cookie, given to xauth on its input: a command line is visible to every user.
auth="$private/Xauthority"
: >"$auth"
printf 'add :%s . %s\n' "$screen" "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" |
    xauth -q -f "$auth" source -

# The display says on the pipe when it takes clients.
ready="$private/ready"
mkfifo "$ready"
Xvfb ":$screen" -screen 0 1024x768x24 -nolisten tcp -auth "$auth" -displayfd 3 3>"$ready" &
xvfb=$!
shown=
read -r shown <"$ready" || true
if [ "$shown" != "$screen" ]; then
    echo "The virtual display :$screen did not start." >&2
    exit 1
fi
export DISPLAY=":$screen" XAUTHORITY="$auth"

openbox >/dev/null 2>&1 &
wm=$!

# VNC's authentication reads 8 characters. The server reads the password from a file and
# removes it.
password=$(random_text 8)
printf '%s\n' "$password" >"$private/vncpasswd"
port=5900
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
# It goes into the background once it listens, so the instructions below are true when read.
x11vnc -display ":$screen" -auth "$auth" -localhost -rfbport "$port" -forever -shared \
    -passwdfile "rm:$private/vncpasswd" -bg -quiet -o "$workdir/x11vnc.log" >/dev/null 2>&1
cat <<INFO

  This machine has no display, so $name runs on a virtual one.
  It is served by VNC on 127.0.0.1:$port, reachable from this machine only, to whoever has
  the password of this run.
  From here:            vncviewer 127.0.0.1:$port
  From another machine: ssh -L $port:127.0.0.1:$port <this machine>, then vncviewer 127.0.0.1:$port
  Password:             $password
  Working folder: $workdir
  Close $name (or press Ctrl+C here) to stop.

INFO
status=0
"$@" || status=$?
exit "$status"
