#!/usr/bin/env bash
# Finishes the .deb files that CPack wrote, as Debian's own tools would have made them:
#   - a library package that declares the ldconfig trigger loses the postinst and postrm that
#     CPack writes for any package with a library (and that only call ldconfig);
#   - the library packages are Multi-Arch: same, and the runtime library carries its symbols
#     file, checked against the exported symbols (a symbol lost or added fails the build);
#   - the binaries lose the compiler's .comment section, as dh_strip takes it out;
#   - Installed-Size counts each file once, links and folders as 1 KiB (CPack counts a link to
#     the library as another copy of it);
#   - every file's time is SOURCE_DATE_EPOCH and the archive is written again by dpkg-deb
#     (owner root, sorted, its own times from SOURCE_DATE_EPOCH), so that two builds of one
#     commit give the same bytes.
# Usage: finish-deb.sh LIBRARY-PACKAGE SYMBOLS-FILE DEB...
set -euo pipefail
library=$1 symbols=$2
shift 2
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}"
source "$(dirname "${BASH_SOURCE[0]}")/debtree.sh"

for deb in "$@"; do
    tree=$(mktemp -d)
    dpkg-deb --raw-extract "$deb" "$tree"
    control="$tree/DEBIAN/control"
    package=$(sed -n 's/^Package: //p' "$control")
    version=$(sed -n 's/^Version: //p' "$control")

    if grep -qx "activate-noawait ldconfig" "$tree/DEBIAN/triggers" 2>/dev/null; then
        for script in postinst postrm; do
            [ -e "$tree/DEBIAN/$script" ] || continue
            # What CPack's scripts may hold besides the ldconfig call itself.
            if grep -Evx '#!/bin/sh|set -e|if \[ "\$1" = "[a-z]+" \]; then|[[:space:]]*ldconfig|fi|' \
                "$tree/DEBIAN/$script"; then
                echo "$deb: its $script does more than call ldconfig" >&2
                exit 1
            fi
            rm "$tree/DEBIAN/$script"
        done
    fi

    if [ "$package" = "$library" ] || [ "$package" = "${library%%[0-9]*}-dev" ]; then
        grep -q '^Multi-Arch:' "$control" || sed -i '/^Architecture:/a Multi-Arch: same' "$control"
    fi
    if [ "$package" = "$library" ]; then
        # -c4: the build fails when the exported symbols differ from the file in the sources.
        object=$(find "$tree" -name 'lib*.so.*.*' -type f | head -n1)
        dpkg-gensymbols -q -c4 -p"$package" -v"$version" -P"$tree" -e"$object" -I"$symbols" \
            -O"$tree/DEBIAN/symbols"
        chmod 0644 "$tree/DEBIAN/symbols"
    fi

    # CPack strips the binaries but leaves the compiler's .comment notes, as dh_strip does not.
    changed=false
    while IFS= read -r file; do
        if readelf -SW "$file" | grep -q ' \.comment '; then
            objcopy --remove-section=.comment --remove-section=.note "$file"
            changed=true
        fi
    done < <(elf_files "$tree")
    if $changed; then
        (cd "$tree" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z |
            xargs -0 md5sum >DEBIAN/md5sums)
    fi

    sed -i "s/^Installed-Size: .*/Installed-Size: $(installed_size "$tree")/" "$control"

    find "$tree" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
    dpkg-deb --root-owner-group --build "$tree" "$deb" >/dev/null
    rm -rf "$tree"
done
