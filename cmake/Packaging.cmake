# Installation in the Debian layout and the .deb package (scripts/package.sh builds it).
include(GNUInstallDirs)

install(TARGETS calvora ostrel tarvikctl tarvikd RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tarvik LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES tarvik/include/tarvik.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The error list that "Suporte > Códigos de erro" opens when the working folder has none.
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/errosecf.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/calvora)
configure_file(packaging/tarvik.pc.in ${CMAKE_BINARY_DIR}/tarvik.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tarvik.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES packaging/calvora.desktop packaging/ostrel.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/calvora.svg packaging/ostrel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Man pages, compressed as Debian wants them.
find_program(GZIP gzip REQUIRED)
foreach(page calvora ostrel tarvikctl tarvikd)
    set(VERSION ${PROJECT_VERSION})
    configure_file(packaging/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
        COMMAND ${GZIP} -9 -n -f -k ${CMAKE_BINARY_DIR}/man/${page}.1
        DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1)
    list(APPEND MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(manpages ALL DEPENDS ${MAN_PAGES})
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/calvora)
install(FILES packaging/copyright DESTINATION ${DOC_DIR})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
    COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
            > ${CMAKE_BINARY_DIR}/changelog.Debian.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Calvora developers <calvora@calvora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fiscal printer (ECF) tool with a virtual printer")
set(CPACK_PACKAGE_DESCRIPTION
    "Calvora drives every function of a Brazilian fiscal printer through its
driver library: fiscal and non-fiscal receipts, X reading, Z reduction,
status screens, table programming and homologation aids. Ostrel shows
the driver's protocol log. The package also holds libtarvik.so, a driver
library with a virtual fiscal printer behind it, with its header and
pkg-config file, so that point-of-sale programs can be tested without
hardware.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library's shlibs entry and an ldconfig trigger, as Debian's policy asks of a package that
# ships a shared library (CPack's own shlibs option would call ldconfig from maintainer scripts).
file(WRITE ${CMAKE_BINARY_DIR}/debian/shlibs
    "libtarvik ${PROJECT_VERSION_MAJOR} calvora (>= ${PROJECT_VERSION})\n")
file(WRITE ${CMAKE_BINARY_DIR}/debian/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/debian/shlibs ${CMAKE_BINARY_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
