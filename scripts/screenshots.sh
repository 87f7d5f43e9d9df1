#!/usr/bin/env bash
# Takes the README's screenshots (docs/screenshots/*.png) on a virtual display: the main window,
# the item sale dialog with an item typed in, Ostrel showing the protocol log of that session, and
# Bobina showing the paper roll as a receipt is printed.
#   scripts/screenshots.sh [main-window|item-sale|ostrel|bobina]...   only those (all by default)
# Uses a fresh virtual printer in a temporary folder; needs no display of its own. Bobina's title
# shows its folder, so its roll is shown from /tmp/loja/caixa-1 (made for the run, removed after).
# BUILD_DIR: where to build (build-run by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/packages.sh"
shots=("$@")
for name in "${shots[@]}"; do
    case "$name" in
    main-window | item-sale | ostrel | bobina) ;;
    *) echo "usage: $0 [main-window|item-sale|ostrel|bobina]..." >&2; exit 2 ;;
    esac
done
wanted() { [ ${#shots[@]} -eq 0 ] || [[ " ${shots[*]} " == *" $1 "* ]]; }
"$top/scripts/deps.sh" "${BUILD_PACKAGES[@]}" "${DISPLAY_PACKAGES[@]}" xdotool imagemagick

build="${BUILD_DIR:-$top/build-run}"
targets=(tarvik)
if wanted main-window || wanted item-sale; then targets+=(calvora); fi
if wanted ostrel; then targets+=(ostrel); fi
if wanted bobina; then targets+=(bobina); fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVORA_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}" >/dev/null
out="$top/docs/screenshots"
mkdir -p "$out"
# A folder whose name a reader of the README understands; refused if something is there already
# (it is removed at the end, and another user's folder or link is not ours to use).
shop=/tmp/loja
shop_made=
if wanted bobina; then
    if [ -e "$shop" ] || [ -L "$shop" ]; then
        echo "$shop already exists: move it aside and run again" >&2
        exit 1
    fi
    mkdir -m 700 "$shop"
    shop_made=1
fi
work=$(mktemp -d)
screen=99
while [ -e "/tmp/.X11-unix/X$screen" ] || [ -e "/tmp/.X$screen-lock" ]; do screen=$((screen + 1)); done
Xvfb ":$screen" -screen 0 1024x768x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb ${wm:-} ${app:-} 2>/dev/null || true; rm -rf "$work"; [ -z "$shop_made" ] || rm -rf "$shop"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$screen" ] && break; sleep 0.1; done
export DISPLAY=":$screen"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

window() { # title [--class]: waits for a window of that title (or class) and prints its id
    for _ in $(seq 300); do
        local id
        id=$(xdotool search --onlyvisible "${2:---name}" "$1" 2>/dev/null | tail -n 1) && [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.1
    done
    echo "no window '$1' appeared" >&2
    return 1
}
shot() { # window id, file
    sleep 0.5
    import -window "$1" -frame "$out/$2"
    echo "wrote docs/screenshots/$2"
}

if wanted main-window || wanted item-sale; then
    cd "$work"
    "$build/bin/calvora" &
    app=$!
    # The first activation asks which port to use, in a box of the same title: stay on COM1.
    count() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
    for _ in $(seq 600); do [ "$(count Calvora)" -ge 2 ] && break; sleep 0.1; done
    sleep 0.5
    xdotool key --clearmodifiers n
    for _ in $(seq 300); do [ "$(count Calvora)" -eq 1 ] && break; sleep 0.1; done
    main=$(window "Calvora")
    if wanted main-window; then shot "$main" main-window.png; fi

    # The item sale dialog, opened with its shortcut (the header is printed), an item typed in.
    if wanted item-sale; then
        xdotool windowactivate --sync "$main" key --clearmodifiers Insert
        sale=$(window "Venda de item")
        xdotool type --delay 30 "7891234567890"
        xdotool key Tab
        xdotool type --delay 30 "2390"
        xdotool key Tab
        xdotool type --delay 30 "ARROZ TIPO 1 5KG"
        shot "$sale" item-sale.png
    fi
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
fi

# Ostrel on the protocol log of a short receipt, written by the library itself.
mkdir "$work/log" && cd "$work/log" # a printer of its own, out of the box
python3 - "$build/bin/libtarvik.so" <<'PY'
import ctypes, sys
lib = ctypes.CDLL(sys.argv[1])
lib.ecfStatusImp.restype = ctypes.c_char_p
lib.dllActiveDebug(1)
lib.ecfStatusImp()
lib.ecfImpCab(0)
lib.ecfVendaItem3d(b"7891234567890", b"ARROZ TIPO 1 5KG", b"001,000", b"2390", 0, b"UN", b"2")
lib.ecfVendaItem3d(b"7890000000017", b"FEIJAO PRETO 1KG", b"002,000", b"899", 1, b"UN", b"2")
lib.ecfPagamento(0, b"00", b"5000", 0)
lib.ecfFimTransVinc(b"OPERADOR", b"00")
lib.ecfStatusImp()
PY
if wanted ostrel; then
    "$build/bin/ostrel" &
    app=$!
    viewer=$(window ostrel --class)
    shot "$viewer" ostrel.png
    kill "$app"
    wait "$app" 2>/dev/null || true
    app=
fi

# Bobina on the same printer's paper roll, moved to the folder its title shows; a second receipt
# printed while it shows the roll comes out at the bottom.
if wanted bobina; then
    mv "$work/log" "$shop/caixa-1" && cd "$shop/caixa-1"
    "$build/bin/bobina" -d "$shop/caixa-1" &
    app=$!
    roll=$(window Bobina)
    xdotool windowsize --sync "$roll" 520 700
    python3 - "$build/bin/libtarvik.so" <<'PY'
import ctypes, sys
lib = ctypes.CDLL(sys.argv[1])
lib.ecfImpCab(0)
lib.ecfVendaItem3d(b"7896005800010", b"CAF\xc9 TORRADO 500G", b"001,000", b"1598", 0, b"UN", b"2")
lib.ecfVendaItem3d(b"7891000100103", b"A\xc7\xdaCAR CRISTAL 1KG", b"002,000", b"479", 1, b"UN", b"2")
lib.ecfPagamento(0, b"00", b"3000", 0)
lib.ecfFimTransVinc(b"OPERADOR", b"00")
PY
    shot "$roll" bobina.png
fi
