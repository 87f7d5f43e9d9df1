# shellcheck shell=bash
# What the packaging scripts read in an unpacked .deb tree, sourced by finish-deb.sh (which
# writes the packages' fields from it) and package-checks.sh (which checks the packages).

# The ELF files of an unpacked tree.
elf_files() {
    local file
    while IFS= read -r -d '' file; do
        [ "$(head -c4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] && echo "$file"
    done < <(find "$1" -path "$1/DEBIAN" -prune -o -type f -print0 | sort -z)
    return 0
}

# Installed-Size as dpkg-gencontrol counts it: each file by its size in KiB rounded up, links
# and folders 1 KiB; the DEBIAN folder is not installed.
installed_size() {
    (cd "$1" && find . -path ./DEBIAN -prune -o \( -type f -o -type l \) -printf '%s\n' \
        -o -printf 'd\n' | awk '$1 == "d" { t += 1; next } { t += int(($1 + 1023) / 1024) }
                                END { print t }')
}
