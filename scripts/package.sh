#!/usr/bin/env bash
# Builds the Debian package of Calvora, Ostrel, tarvikctl, tarvikd and libtarvik into build-package/.
# With --check, also unpacks it into a scratch root and checks it as a user and a developer
# would meet it: every file in place, pkg-config, a C program linked against the installed
# library printing a receipt, the installed programs answering --version; then lists what
# lintian says of the package. Exits non-zero when a check fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/packages.sh"
check=false
[ "${1:-}" = "--check" ] && check=true
packages=("${BUILD_PACKAGES[@]}" dpkg-dev)
$check && packages+=(lintian)
"$top/scripts/deps.sh" "${packages[@]}"

build="$top/build-package"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVORA_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/calvora_*.deb | head -n 1)
echo "Package: $deb"
$check || exit 0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
fail=0
for file in usr/bin/calvora usr/bin/ostrel usr/bin/tarvikctl usr/bin/tarvikd \
    "usr/lib/$multiarch/libtarvik.so" "usr/lib/$multiarch/libtarvik.so.5" \
    "usr/lib/$multiarch/pkgconfig/tarvik.pc" usr/include/tarvik.h \
    usr/share/applications/calvora.desktop usr/share/applications/ostrel.desktop \
    usr/share/icons/hicolor/scalable/apps/calvora.svg usr/share/icons/hicolor/scalable/apps/ostrel.svg \
    usr/share/man/man1/calvora.1.gz usr/share/man/man1/ostrel.1.gz usr/share/man/man1/tarvikctl.1.gz \
    usr/share/man/man1/tarvikd.1.gz \
    usr/share/calvora/errosecf.txt usr/share/doc/calvora/copyright; do
    [ -e "$root/$file" ] || { echo "missing from the package: /$file"; fail=1; }
done
soname=$(objdump -p "$root/usr/lib/$multiarch/libtarvik.so" | awk '/SONAME/ {print $2}')
[ "$soname" = "libtarvik.so.5" ] || { echo "libtarvik's SONAME is '$soname'"; fail=1; }

# A developer's program, built against the unpacked header and library through pkg-config.
export PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root/usr/lib/$multiarch/pkgconfig"
flags=$(pkg-config --cflags --libs tarvik)
echo "pkg-config --cflags --libs tarvik: $flags"
# shellcheck disable=SC2086
cc -std=c99 -Wall -Werror -o "$scratch/receipt" "$top/tests/package/receipt.c" $flags
mkdir "$scratch/work"
(cd "$scratch/work" && LD_LIBRARY_PATH="$root/usr/lib/$multiarch" "$scratch/receipt") || fail=1
grep -q "ARROZ 5KG" "$scratch/work/tarvik_bobina.txt" || { echo "the receipt is not on the paper roll"; fail=1; }

# The same program against the installed daemon: the receipt lands on the device's paper roll.
mkdir "$scratch/device" "$scratch/client"
"$root/usr/bin/tarvikd" -d "$scratch/device" -l "$scratch/ttyECF0" >"$scratch/tarvikd.out" &
daemon=$!
for _ in $(seq 50); do [ -s "$scratch/tarvikd.out" ] && break; sleep 0.1; done
(cd "$scratch/client" && TARVIK_COM1="$scratch/ttyECF0" LD_LIBRARY_PATH="$root/usr/lib/$multiarch" \
    "$scratch/receipt" >/dev/null) || { echo "the receipt through tarvikd failed"; fail=1; }
kill "$daemon"; wait "$daemon" || true
grep -q "ARROZ 5KG" "$scratch/device/tarvik_bobina.txt" 2>/dev/null \
    || { echo "the receipt is not on the device's paper roll"; fail=1; }

for program in calvora ostrel tarvikctl tarvikd; do
    version=$("$root/usr/bin/$program" --version) || { echo "$program --version failed"; fail=1; }
    echo "$program --version: $version"
done

# The installed program binds the installed library, found from its own folder: started without
# a display server, it waits at its first question until the timeout ends it (status 124); a
# missing library would end it at once with status 2.
set +e
(cd "$scratch/work" && QT_QPA_PLATFORM=offscreen timeout 5 "$root/usr/bin/calvora" 2>"$scratch/calvora.err")
status=$?
set -e
if [ $status -ne 124 ]; then
    echo "the installed calvora ended with status $status:"; cat "$scratch/calvora.err"; fail=1
else
    echo "the installed calvora bound the installed libtarvik"
fi

echo "lintian:"
lintian --no-tag-display-limit "$deb" || true
[ $fail -eq 0 ] && echo "package checks passed"
exit $fail
