#!/usr/bin/env bash
# Builds the Debian packages into build-package/: calvora (Calvora, Ostrel, tarvikctl, tarvikd),
# libtarvik<major> (the shared library) and libtarvik-dev (its link, header and pkg-config file).
# With --check, also checks them as a user and a developer would meet them: each file in its
# package; unpacked all three into a scratch root, pkg-config, a C program linked against the
# installed library printing a receipt, the installed programs answering --version; calvora and
# the library package alone enough for the installed calvora to bind its library; then lists what
# lintian says of each package. Exits non-zero when a check fails.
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
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
app_deb=$(echo "$build"/calvora_*.deb)
version=$(dpkg-deb -f "$app_deb" Version)
arch=$(dpkg-deb -f "$app_deb" Architecture)
upstream=${version%-*}
major=${upstream%%.*}
lib=libtarvik$major
lib_deb="$build/${lib}_${version}_$arch.deb"
dev_deb="$build/libtarvik-dev_${version}_$arch.deb"
debs=("$app_deb" "$lib_deb" "$dev_deb")
for deb in "${debs[@]}"; do
    [ -f "$deb" ] || { echo "not built: $deb"; exit 1; }
    echo "Package: $deb"
done
built=("$build"/*.deb)
[ ${#built[@]} -eq ${#debs[@]} ] || { echo "unexpected packages: ${built[*]}"; exit 1; }
$check || exit 0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir="usr/lib/$multiarch"
fail=0

# Each file in its package, and nothing else in it.
declare -A expected
expected[$app_deb]="usr/bin/calvora usr/bin/ostrel usr/bin/bobina usr/bin/tarvikctl usr/bin/tarvikd
usr/share/applications/calvora.desktop usr/share/applications/ostrel.desktop
usr/share/applications/bobina.desktop
usr/share/icons/hicolor/scalable/apps/calvora.svg usr/share/icons/hicolor/scalable/apps/ostrel.svg
usr/share/icons/hicolor/scalable/apps/bobina.svg
usr/share/man/man1/calvora.1.gz usr/share/man/man1/ostrel.1.gz usr/share/man/man1/bobina.1.gz
usr/share/man/man1/tarvikctl.1.gz
usr/share/man/man1/tarvikd.1.gz usr/share/calvora/errosecf.txt
usr/share/doc/calvora/copyright usr/share/doc/calvora/changelog.Debian.gz"
expected[$lib_deb]="$libdir/libtarvik.so.$major $libdir/libtarvik.so.$upstream.0
usr/share/doc/$lib/copyright usr/share/doc/$lib/changelog.Debian.gz"
expected[$dev_deb]="$libdir/libtarvik.so usr/include/tarvik.h $libdir/pkgconfig/tarvik.pc
usr/share/doc/libtarvik-dev/copyright usr/share/doc/libtarvik-dev/changelog.Debian.gz"
for deb in "${debs[@]}"; do
    name=$(basename "$deb")
    tr ' ' '\n' <<<"${expected[$deb]}" | sort >"$scratch/expected"
    dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$scratch/actual"
    while read -r file; do echo "missing from $name: /$file"; fail=1; done \
        < <(comm -23 "$scratch/expected" "$scratch/actual")
    while read -r file; do echo "not expected in $name: /$file"; fail=1; done \
        < <(comm -13 "$scratch/expected" "$scratch/actual")
done

# The relations between the packages: the development files and calvora (which opens the library
# with dlopen, out of sight of the automatic dependencies) need the library of their own build;
# the library runs ldconfig through the trigger, with no maintainer script.
for deb in "$app_deb" "$dev_deb"; do
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "$(basename "$deb") depends on: $depends"
    grep -qF "$lib (= $version)" <<<"$depends" || { echo "$(basename "$deb") lacks $lib (= $version)"; fail=1; }
done
dpkg-deb -e "$lib_deb" "$scratch/control"
grep -qx "activate-noawait ldconfig" "$scratch/control/triggers" 2>/dev/null \
    || { echo "$lib has no ldconfig trigger"; fail=1; }
for script in preinst postinst prerm postrm; do
    [ ! -e "$scratch/control/$script" ] || { echo "$lib has a $script script"; fail=1; }
done
grep -q "^libtarvik $major $lib " "$scratch/control/shlibs" 2>/dev/null \
    || { echo "$lib has no shlibs entry for libtarvik $major"; fail=1; }

# A developer's root: all three packages unpacked.
root="$scratch/root"
for deb in "${debs[@]}"; do dpkg -x "$deb" "$root"; done
soname=$(objdump -p "$root/$libdir/libtarvik.so" | awk '/SONAME/ {print $2}')
[ "$soname" = "libtarvik.so.$major" ] || { echo "libtarvik's SONAME is '$soname', its package $lib"; fail=1; }

# A developer's program, built against the unpacked header and library through pkg-config.
export PKG_CONFIG_SYSROOT_DIR="$root" PKG_CONFIG_LIBDIR="$root/$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs tarvik)
echo "pkg-config --cflags --libs tarvik: $flags"
# shellcheck disable=SC2086
cc -std=c99 -Wall -Werror -o "$scratch/receipt" "$top/tests/package/receipt.c" $flags
mkdir "$scratch/work"
(cd "$scratch/work" && LD_LIBRARY_PATH="$root/$libdir" "$scratch/receipt") || fail=1
grep -q "ARROZ 5KG" "$scratch/work/tarvik_bobina.txt" || { echo "the receipt is not on the paper roll"; fail=1; }

# The same program against the installed daemon: the receipt lands on the device's paper roll.
mkdir -m 0700 "$scratch/device" "$scratch/client" # the daemon serves no folder others can write
"$root/usr/bin/tarvikd" -d "$scratch/device" -l "$scratch/ttyECF0" >"$scratch/tarvikd.out" &
daemon=$!
for _ in $(seq 50); do [ -s "$scratch/tarvikd.out" ] && break; sleep 0.1; done
(cd "$scratch/client" && TARVIK_COM1="$scratch/ttyECF0" LD_LIBRARY_PATH="$root/$libdir" \
    "$scratch/receipt" >/dev/null) || { echo "the receipt through tarvikd failed"; fail=1; }
kill "$daemon"; wait "$daemon" || true
grep -q "ARROZ 5KG" "$scratch/device/tarvik_bobina.txt" 2>/dev/null \
    || { echo "the receipt is not on the device's paper roll"; fail=1; }

for program in calvora ostrel bobina tarvikctl tarvikd; do
    answer=$("$root/usr/bin/$program" --version) || { echo "$program --version failed"; fail=1; }
    echo "$program --version: $answer"
done

# A user's root: calvora and the library package, without the development files. The installed
# program binds the installed library, found from its own folder: started without a display
# server, it waits at its first question until the timeout ends it (status 124); a missing library
# would end it at once with status 2.
runtime="$scratch/runtime"
for deb in "$app_deb" "$lib_deb"; do dpkg -x "$deb" "$runtime"; done
[ ! -e "$runtime/$libdir/libtarvik.so" ] || { echo "the user's root holds the development link"; fail=1; }
mkdir "$scratch/user"
set +e
(cd "$scratch/user" && QT_QPA_PLATFORM=offscreen timeout 5 "$runtime/usr/bin/calvora" 2>"$scratch/calvora.err")
status=$?
set -e
if [ $status -ne 124 ]; then
    echo "the installed calvora ended with status $status:"; cat "$scratch/calvora.err"; fail=1
else
    echo "the installed calvora bound the installed $lib, without libtarvik-dev"
fi

echo "lintian:"
lintian --tag-display-limit 0 "${debs[@]}" || true
[ $fail -eq 0 ] && echo "package checks passed"
exit $fail
