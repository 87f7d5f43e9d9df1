# shellcheck shell=bash
# shellcheck disable=SC2154  # the caller (package.sh) sets multiarch
# The checks of scripts/package.sh --check, each a function that prints what is wrong and
# returns non-zero, so that the same check runs on the real packages and, in its self-test, on
# a package or a binary broken on purpose.

source "$(dirname "${BASH_SOURCE[0]}")/debtree.sh"

# The package names of a relation field ("a (>= 1), b | c" -> a b c), one a line.
relation_names() {
    tr ',|' '\n' <<<"$1" | sed -E 's/\(.*//; s/\[.*//; s/:any//; s/[[:space:]]//g' | grep -v '^$'
}


# What a binary lacks of Debian's hardening: PIE (programs), RELRO, BIND_NOW, the stack
# protector and fortified functions, one a line.
hardening_lacks() {
    local file=$1 headers dynamic symbols
    headers=$(readelf -hlW "$file")
    dynamic=$(readelf -dW "$file")
    symbols=$(readelf --dyn-syms -W "$file")
    grep -q 'GNU_RELRO' <<<"$headers" || echo "RELRO"
    grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' <<<"$dynamic" || echo "BIND_NOW"
    if grep -q 'Requesting program interpreter' <<<"$headers"; then
        grep -Eq '\(FLAGS_1\).* PIE' <<<"$dynamic" || echo "PIE"
    fi
    grep -q ' __stack_chk_fail' <<<"$symbols" || echo "stack protector (__stack_chk_fail)"
    grep -Eq ' __[a-z0-9_]+_chk(@| |$)' <<<"$symbols" || echo "fortified functions (__*_chk)"
}

# Every ELF file of the tree built with the hardening flags.
check_hardening() {
    local root=$1 file lacks status=0
    while read -r file; do
        lacks=$(hardening_lacks "$file")
        if [ -n "$lacks" ]; then
            echo "${file#"$root"} lacks: $(tr '\n' ',' <<<"$lacks" | sed 's/,$//; s/,/, /g')"
            status=1
        fi
    done < <(elf_files "$root")
    return $status
}

# Every shared library that the package's binaries need is its own or comes from a package its
# Depends names; `own` lists the packages of this build ("package file" a line) for our own.
check_needed_declared() {
    local deb=$1 own=$2 tree package depends file soname provider status=0
    package=$(dpkg-deb -f "$deb" Package)
    depends=$(relation_names "$(dpkg-deb -f "$deb" Depends)")
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    while read -r file; do
        while read -r soname; do
            provider=$(awk -v name="$soname" '{ n = split($2, p, "/"); if (p[n] == name) print $1 }' \
                <<<"$own" | head -n1)
            if [ -z "$provider" ]; then
                # The host architecture's copy: a 32-bit one (libc6-i386's /lib32) is not it.
                provider=$(dpkg -S "$soname" 2>/dev/null |
                    awk -F': ' -v name="/$multiarch/$soname" \
                        'substr($2, length($2) - length(name) + 1) == name \
                        { sub(/:.*/, "", $1); print $1 }' | head -n1)
            fi
            if [ -z "$provider" ]; then
                echo "$package: no package provides $soname (needed by /${file#"$tree"/})"
                status=1
            elif [ "$provider" != "$package" ] && ! grep -qx "$provider" <<<"$depends"; then
                echo "$package: needs $soname from $provider, not in its Depends"
                status=1
            fi
        done < <(readelf -dW "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    done < <(elf_files "$tree")
    rm -rf "$tree"
    return $status
}

# The relations that the automatic dependencies cannot see.
check_declared_relations() {
    local app_deb=$1 lib_deb=$2 dev_deb=$3 lib version status=0 field
    lib=$(dpkg-deb -f "$lib_deb" Package)
    version=$(dpkg-deb -f "$lib_deb" Version)
    # calvora opens the library with dlopen and shows Qt's Portuguese buttons; the development
    # files are the link to this very library.
    for need in "$app_deb|Depends|$lib (= $version)" "$app_deb|Depends|qt6-translations-l10n" \
                "$app_deb|Recommends|xdg-utils" "$dev_deb|Depends|$lib (= $version)"; do
        IFS='|' read -r deb field relation <<<"$need"
        if ! tr ',' '\n' <<<"$(dpkg-deb -f "$deb" "$field")" | sed 's/^ *//; s/ *$//' |
            grep -qxF "$relation"; then
            echo "$(dpkg-deb -f "$deb" Package): $field lacks $relation"
            status=1
        fi
    done
    for deb in "$lib_deb" "$dev_deb"; do
        [ "$(dpkg-deb -f "$deb" Multi-Arch)" = same ] ||
            { echo "$(dpkg-deb -f "$deb" Package) is not Multi-Arch: same"; status=1; }
    done
    return $status
}

# The runtime library's control files: the ldconfig trigger and no maintainer script, its shlibs
# entry and its symbols file.
check_library_control() {
    local lib_deb=$1 major=$2 lib control status=0
    lib=$(dpkg-deb -f "$lib_deb" Package)
    control=$(mktemp -d)
    dpkg-deb -e "$lib_deb" "$control"
    grep -qx "activate-noawait ldconfig" "$control/triggers" 2>/dev/null ||
        { echo "$lib has no ldconfig trigger"; status=1; }
    for script in preinst postinst prerm postrm; do
        [ ! -e "$control/$script" ] || { echo "$lib has a $script script"; status=1; }
    done
    grep -q "^libtarvik $major $lib " "$control/shlibs" 2>/dev/null ||
        { echo "$lib has no shlibs entry for libtarvik $major"; status=1; }
    grep -q "^libtarvik.so.$major $lib " "$control/symbols" 2>/dev/null ||
        { echo "$lib has no symbols file for libtarvik.so.$major"; status=1; }
    rm -rf "$control"
    return $status
}

# The Installed-Size field against the files the package ships (a field written before its
# files changed, or by another tool, differs).
check_installed_size() {
    local deb=$1 tree declared counted
    tree=$(mktemp -d)
    dpkg-deb -x "$deb" "$tree"
    counted=$(installed_size "$tree")
    rm -rf "$tree"
    declared=$(dpkg-deb -f "$deb" Installed-Size)
    [ "$declared" = "$counted" ] && return 0
    echo "$(dpkg-deb -f "$deb" Package): Installed-Size $declared, its files take $counted KiB"
    return 1
}

# `calvora --check-library` in an unpacked root, without a display: 0 when it binds the library
# of the root, 2 when the library (or one of its functions) is missing.
library_binding_status() {
    local root=$1 work status
    work=$(mktemp -d)
    set +e
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 \
        "$root/usr/bin/calvora" --check-library >"$work/out" 2>&1)
    status=$?
    set -e
    sed 's/^/    /' "$work/out" >&2
    rm -rf "$work"
    return $status
}
