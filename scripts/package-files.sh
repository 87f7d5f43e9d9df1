# shellcheck shell=bash
# shellcheck disable=SC2154  # the caller sets libdir, lib, major and upstream
# What each Debian package holds, one file a line (no folders), without the leading slash:
# scripts/package.sh --check fails on a file missing from its package or one that is not listed.
# $libdir is the multiarch library folder, $lib the runtime library's package, $major and
# $upstream the library's SONAME version and the upstream version.

files_calvora() {
    cat <<EOF2
usr/bin/calvora
usr/bin/ostrel
usr/bin/bobina
usr/bin/tarvikctl
usr/bin/tarvikd
usr/share/applications/calvora.desktop
usr/share/applications/ostrel.desktop
usr/share/applications/bobina.desktop
usr/share/icons/hicolor/scalable/apps/calvora.svg
usr/share/icons/hicolor/scalable/apps/ostrel.svg
usr/share/icons/hicolor/scalable/apps/bobina.svg
usr/share/metainfo/invalid.calvora.Calvora.metainfo.xml
usr/share/metainfo/invalid.calvora.Ostrel.metainfo.xml
usr/share/metainfo/invalid.calvora.Bobina.metainfo.xml
usr/share/man/man1/calvora.1.gz
usr/share/man/man1/ostrel.1.gz
usr/share/man/man1/bobina.1.gz
usr/share/man/man1/tarvikctl.1.gz
usr/share/man/man1/tarvikd.1.gz
usr/share/calvora/errosecf.txt
usr/share/doc/calvora/copyright
usr/share/doc/calvora/changelog.Debian.gz
EOF2
}

files_library() {
    cat <<EOF2
$libdir/libtarvik.so.$major
$libdir/libtarvik.so.$upstream.0
usr/share/doc/$lib/copyright
usr/share/doc/$lib/changelog.Debian.gz
EOF2
}

files_development() {
    cat <<EOF2
$libdir/libtarvik.so
$libdir/pkgconfig/tarvik.pc
usr/include/tarvik.h
usr/share/doc/libtarvik-dev/copyright
usr/share/doc/libtarvik-dev/changelog.Debian.gz
EOF2
}
