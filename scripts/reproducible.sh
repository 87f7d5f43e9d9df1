#!/usr/bin/env bash
# Proves that the Debian packages are reproducible: the commit (HEAD, or the one named) is built
# twice with scripts/package.sh, in two folders of different names and depths, without the
# compiler cache (so that each build compiles for itself), and the .deb files must be the same
# bytes. Exits non-zero, naming the files inside that differ, when they are not.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$top" rev-parse --verify "${1:-HEAD}^{commit}") # fixed now: HEAD may move meanwhile
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
first="$scratch/a/calvora"
second="$scratch/second-build/elsewhere/calvora-${commit:0:12}"
for tree in "$first" "$second"; do
    mkdir -p "$tree"
    git -C "$top" archive "$commit" | tar -x -C "$tree"
    echo "== building $commit in $tree"
    CCACHE_DISABLE=1 "$tree/scripts/package.sh" >"$tree.log" 2>&1 ||
        { tail -n 30 "$tree.log"; exit 1; }
done
status=0
for deb in "$first"/build-package/*.deb; do
    name=$(basename "$deb")
    other="$second/build-package/$name"
    if cmp -s "$deb" "$other"; then
        echo "same: $name $(sha256sum <"$deb" | cut -c1-16)"
        continue
    fi
    status=1
    echo "DIFFERENT: $name"
    dpkg-deb -R "$deb" "$scratch/a-$name"
    dpkg-deb -R "$other" "$scratch/b-$name"
    diff -rq "$scratch/a-$name" "$scratch/b-$name" || true
done
[ $status -eq 0 ] && echo "the packages of $commit are reproducible"
exit $status
