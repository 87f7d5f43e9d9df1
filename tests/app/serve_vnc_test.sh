#!/usr/bin/env bash
# scripts/serve-vnc.sh with stand-ins for the display, the window manager and the VNC server on
# the PATH: each records how it was started and what the files it was given looked like then.
# The served program must be reachable by its user only: a cookie for the display and a password
# for VNC made for the run, in files only that user can read, gone when the program ends; no
# password left out, none on a command line.
set -euo pipefail
serve=$1
# The script makes the display's cookie with xauth, one of the packages of a machine without a
# display (scripts/packages.sh).
command -v xauth >/dev/null || { echo "xauth is not installed (scripts/test.sh installs it)"; exit 1; }
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bin="$scratch/bin"
mkdir -p "$bin"

cat >"$bin/Xvfb" <<'STUB'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$RECORD/xvfb.args"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case ${args[i]} in
    -auth) auth=${args[i + 1]} ;;
    -displayfd) fd=${args[i + 1]} ;;
    esac
done
echo $$ >"$RECORD/xvfb.pid"
stat -c '%a %U' "$auth" >"$RECORD/xvfb.authmode"
xauth -f "$auth" list >"$RECORD/xvfb.cookies"
echo "${1#:}" >&"$fd"
exec sleep 600
STUB

cat >"$bin/x11vnc" <<'STUB'
#!/usr/bin/env bash
printf '%s\n' "$@" >"$RECORD/x11vnc.args"
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    [ "${args[i]}" = -passwdfile ] && file=${args[i + 1]#rm:}
done
stat -c '%a %U' "$file" >"$RECORD/x11vnc.passwdmode"
stat -c '%a %U' "$(dirname "$file")" >"$RECORD/x11vnc.foldermode"
cat "$file" >"$RECORD/x11vnc.password"
rm -f "$file"   # as rm: asks
STUB

cat >"$bin/openbox" <<'STUB'
#!/usr/bin/env bash
echo $$ >"$RECORD/openbox.pid"
exec sleep 600
STUB

cat >"$bin/program" <<'STUB'
#!/usr/bin/env bash
printf '%s\n' "$DISPLAY" "$XAUTHORITY" "$*" >"$RECORD/program.env"
# The window manager starts beside the program; its stand-in is checked once it is up.
for _ in $(seq 1200); do [ -s "$RECORD/openbox.pid" ] && break; sleep 0.05; done
exit 3
STUB
chmod +x "$bin"/*

me=$(id -un)
passwords=()
for run in 1 2; do
    record="$scratch/run$run"
    mkdir -p "$record"
    status=0
    RECORD=$record PATH="$bin:$PATH" TMPDIR="$scratch" \
        "$serve" Calvora "$scratch" "$bin/program" --an argument >"$record/out" 2>"$record/err" ||
        status=$?
    [ "$status" = 3 ] || fail "run $run: the program's exit status 3 came back as $status"

    # The VNC server: loopback only, a password file, no -nopw.
    mapfile -t vnc <"$record/x11vnc.args"
    printf '%s\n' "${vnc[@]}" | grep -qx -- -nopw && fail "run $run: x11vnc runs with -nopw"
    printf '%s\n' "${vnc[@]}" | grep -qx -- -localhost || fail "run $run: x11vnc is not on 127.0.0.1"
    printf '%s\n' "${vnc[@]}" | grep -qx -- -passwdfile || fail "run $run: x11vnc has no password file"
    printf '%s\n' "${vnc[@]}" | grep -q -- '^rm:' ||
        fail "run $run: the password file is not removed once read"
    [ "$(cat "$record/x11vnc.passwdmode")" = "600 $me" ] ||
        fail "run $run: password file is $(cat "$record/x11vnc.passwdmode"), not 600 $me"
    [ "$(cat "$record/x11vnc.foldermode")" = "700 $me" ] ||
        fail "run $run: its folder is $(cat "$record/x11vnc.foldermode"), not 700 $me"
    password=$(cat "$record/x11vnc.password")
    [[ $password =~ ^[A-Z2-9]{8}$ ]] || fail "run $run: password '$password' is not 8 characters"
    grep -qx "  Password: *$password" "$record/out" ||
        fail "run $run: the instructions do not give the password"
    port=$(printf '%s\n' "${vnc[@]}" | grep -A1 -x -- -rfbport | tail -1)
    grep -qx "  From here: *vncviewer 127.0.0.1:$port" "$record/out" ||
        fail "run $run: no local instruction for port $port"
    grep -qx "  From another machine: ssh -L $port:127.0.0.1:$port <this machine>, then vncviewer 127.0.0.1:$port" \
        "$record/out" || fail "run $run: no ssh instruction for port $port"
    grep -q -- "$password" "$record/x11vnc.args" && fail "run $run: the password is on a command line"
    passwords+=("$password")

    # The display: no TCP, a cookie in a file of the user's own, the same one the program uses.
    mapfile -t x <"$record/xvfb.args"
    display=${x[0]}
    printf '%s\n' "${x[@]}" | grep -qx -- -nolisten || fail "run $run: Xvfb listens on TCP"
    auth=$(printf '%s\n' "${x[@]}" | grep -A1 -x -- -auth | tail -1)
    [ -n "$auth" ] || fail "run $run: Xvfb has no -auth file"
    [ "$(cat "$record/xvfb.authmode")" = "600 $me" ] ||
        fail "run $run: cookie file is $(cat "$record/xvfb.authmode"), not 600 $me"
    grep -q "$display  *MIT-MAGIC-COOKIE-1  *[0-9a-f]\{32\}$" "$record/xvfb.cookies" ||
        fail "run $run: no cookie for $display: $(cat "$record/xvfb.cookies")"
    cookie=$(awk '{print $3}' "$record/xvfb.cookies")
    grep -q -- "$cookie" "$record/xvfb.args" "$record/x11vnc.args" &&
        fail "run $run: the cookie is on a command line"
    mapfile -t env <"$record/program.env"
    [ "${env[0]}" = "$display" ] || fail "run $run: program on '${env[0]}', not $display"
    [ "${env[1]}" = "$auth" ] || fail "run $run: program's XAUTHORITY '${env[1]}', not $auth"
    [ "${env[2]}" = "--an argument" ] || fail "run $run: program's arguments '${env[2]}'"
    printf '%s\n' "${vnc[@]}" | grep -A1 -x -- -auth | tail -1 | grep -qx -- "$auth" ||
        fail "run $run: x11vnc does not use the display's cookie"

    # Nothing left behind: the private folder and the stand-ins that were running.
    [ -e "$(dirname "$auth")" ] && fail "run $run: $(dirname "$auth") is left behind"
    for stand_in in xvfb openbox; do
        pid=$(cat "$record/$stand_in.pid" 2>/dev/null || true)
        [ -n "$pid" ] || { fail "run $run: $stand_in was not started"; continue; }
        # Its end follows the signal; wait for it (a minute at most, for a loaded machine).
        for _ in $(seq 1200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        if kill -0 "$pid" 2>/dev/null; then
            fail "run $run: $stand_in is left running"
            kill "$pid" 2>/dev/null || true
        fi
    done
done
[ "${passwords[0]}" != "${passwords[1]}" ] || fail "two runs made the same password"

[ "$failures" = 0 ] || exit 1
echo "serve-vnc.sh: cookie and password for the user only, in two runs"
