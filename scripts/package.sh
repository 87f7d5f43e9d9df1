#!/usr/bin/env bash
# Builds the Debian packages into build-package/: calvora (Calvora, Ostrel, tarvikctl, tarvikd),
# libtarvik<major> (the shared library) and libtarvik-dev (its link, header and pkg-config file),
# with Debian's build flags (dpkg-buildflags, all hardening on) and reproducibly: the same commit
# gives the same bytes in any folder (scripts/reproducible.sh proves it).
# With --check, also checks them as a user, a developer and Debian's tools meet them, and fails
# when a check fails: each file in its package (scripts/package-files.sh); every binary hardened;
# every library a binary needs declared, and the relations the automatic ones cannot see
# (the library of this build, Qt's translations, xdg-utils); Installed-Size; the library's
# trigger, shlibs and symbols; all three unpacked into a scratch root: pkg-config, a C program
# linked against the installed library printing a receipt, also through tarvikd, the programs
# answering --version and --help; calvora and the library package alone enough for calvora to
# bind its library, and calvora alone refused with status 2; the AppStream files valid; lintian
# showing only the tags that packaging/lintian-expected explains. The checks then check
# themselves once on things broken on purpose (a binary without hardening, a dependency taken out).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/packages.sh"
check=false
[ "${1:-}" = "--check" ] && check=true
packages=("${BUILD_PACKAGES[@]}" dpkg-dev)
$check && packages+=("${PACKAGE_CHECK_PACKAGES[@]}")
"$top/scripts/deps.sh" "${packages[@]}"

# Debian's flags, as a package build gets them: the stack protector, fortified functions, full
# RELRO with BIND_NOW, PIE. dpkg-buildflags maps the current folder (the source tree, which holds
# the build folder) to "." in what the compiler writes, so that the folder leaves no trace.
cd "$top"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog.Debian -STimestamp)
export SOURCE_DATE_EPOCH
launcher=()
if command -v ccache >/dev/null; then
    # No path rewriting: a compilation rewritten to relative paths writes other debugging
    # information, hence another build id, than the same compilation without the cache.
    export CCACHE_BASEDIR=
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

build="$top/build-package"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCALVORA_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" \
    -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
    -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS"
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
done
built=("$build"/*.deb)
[ ${#built[@]} -eq ${#debs[@]} ] || { echo "unexpected packages: ${built[*]}"; exit 1; }
"$top/scripts/finish-deb.sh" "$lib" "$top/packaging/libtarvik.symbols" "${debs[@]}"
for deb in "${debs[@]}"; do echo "Package: $deb"; done
$check || exit 0

source "$top/scripts/package-checks.sh"
source "$top/scripts/package-files.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir="usr/lib/$multiarch"
fail=0
step() { echo "== $*"; }

step "Each file in its package, and nothing else in it"
declare -A list=([$app_deb]=files_calvora [$lib_deb]=files_library [$dev_deb]=files_development)
for deb in "${debs[@]}"; do
    name=$(basename "$deb")
    "${list[$deb]}" | sort >"$scratch/expected"
    dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$scratch/actual"
    while read -r file; do echo "missing from $name: /$file"; fail=1; done \
        < <(comm -23 "$scratch/expected" "$scratch/actual")
    while read -r file; do echo "not expected in $name: /$file"; fail=1; done \
        < <(comm -13 "$scratch/expected" "$scratch/actual")
done

step "Relations, Installed-Size, the library's control files"
own=$(for deb in "${debs[@]}"; do
    dpkg-deb -c "$deb" | awk -v p="$(dpkg-deb -f "$deb" Package)" '{ print p, $6 }'
done)
for deb in "${debs[@]}"; do
    echo "$(dpkg-deb -f "$deb" Package): Depends: $(dpkg-deb -f "$deb" Depends)"
    check_needed_declared "$deb" "$own" || fail=1
    check_installed_size "$deb" || fail=1
done
echo "calvora: Recommends: $(dpkg-deb -f "$app_deb" Recommends)"
check_declared_relations "$app_deb" "$lib_deb" "$dev_deb" || fail=1
check_library_control "$lib_deb" "$major" || fail=1

step "A developer's root: all three packages unpacked"
root="$scratch/root"
for deb in "${debs[@]}"; do dpkg -x "$deb" "$root"; done
check_hardening "$root" && echo "every binary hardened: $(elf_files "$root" | sed "s|^$root||" | tr '\n' ' ')" ||
    fail=1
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
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version) ||
        { echo "$program --version failed"; fail=1; }
    echo "$program --version: $answer"
    env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --help | grep -q "^uso: $program" ||
        { echo "$program --help shows no usage"; fail=1; }
done

step "A user's root: calvora and $lib, without the development files"
runtime="$scratch/runtime"
for deb in "$app_deb" "$lib_deb"; do dpkg -x "$deb" "$runtime"; done
[ ! -e "$runtime/$libdir/libtarvik.so" ] || { echo "the user's root holds the development link"; fail=1; }
if library_binding_status "$runtime"; then
    echo "the installed calvora bound the installed $lib, without libtarvik-dev"
else
    echo "the installed calvora did not bind its library (status $?)"; fail=1
fi
step "calvora alone, without $lib: refused with status 2"
alone="$scratch/alone"
dpkg -x "$app_deb" "$alone"
library_binding_status "$alone" && status=0 || status=$?
[ $status -eq 2 ] && echo "refused with status 2" || { echo "ended with status $status, not 2"; fail=1; }

step "AppStream"
# The tree as installed: each file named after its id, its desktop entry there.
appstreamcli validate-tree --no-net "$root" || fail=1

step "lintian -I --pedantic"
lintian -I --pedantic --tag-display-limit 0 "${debs[@]}" >"$scratch/lintian" 2>&1 || true
cat "$scratch/lintian"
expected=$(sed -n 's/^\([a-z0-9][a-z0-9-]*\).*/\1/p' "$top/packaging/lintian-expected")
while read -r tag; do
    grep -qx "$tag" <<<"$expected" || { echo "lintian tag not explained in packaging/lintian-expected: $tag"; fail=1; }
done < <(sed -n 's/^[EWIXPC]: [^ ]*\( [a-z]*\)\?: \([^ ]*\).*/\2/p' "$scratch/lintian" | sort -u)

step "The checks themselves fail on what they are for"
# A program built without the flags.
echo 'int main(void) { return 0; }' >"$scratch/bare.c"
mkdir -p "$scratch/bare/usr/bin"
cc -O0 -fno-stack-protector -U_FORTIFY_SOURCE -no-pie -Wl,-z,lazy,-z,norelro \
    -o "$scratch/bare/usr/bin/bare" "$scratch/bare.c"
if check_hardening "$scratch/bare" >/dev/null; then
    echo "the hardening check passed a binary without the flags"; fail=1
else
    echo "hardening: refused a binary built without the flags"
fi
# calvora without one of its dependencies: a library its binaries need, Qt's translations.
for dropped in libqt6widgets6 qt6-translations-l10n; do
    tree="$scratch/dropped-$dropped"
    dpkg-deb --raw-extract "$app_deb" "$tree"
    sed -i -E "/^Depends:/ s/(, )?$dropped( \([^)]*\))?//; s/^Depends: , /Depends: /" "$tree/DEBIAN/control"
    dpkg-deb --root-owner-group --build "$tree" "$scratch/dropped.deb" >/dev/null
    if check_needed_declared "$scratch/dropped.deb" "$own" >/dev/null &&
        check_declared_relations "$scratch/dropped.deb" "$lib_deb" "$dev_deb" >/dev/null; then
        echo "the dependency checks passed calvora without $dropped"; fail=1
    else
        echo "dependencies: refused calvora without $dropped"
    fi
done

[ $fail -eq 0 ] && echo "package checks passed"
exit $fail
