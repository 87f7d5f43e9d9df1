# Installation in the Debian layout and the .deb packages (scripts/package.sh builds them), split
# as Debian splits a shared library's users from the library:
#   calvora          the programs (calvora, ostrel, tarvikctl, tarvikd) and their data
#   libtarvik<major> the runtime library, named after its SONAME
#   libtarvik-dev    the libtarvik.so link, tarvik.h and tarvik.pc, for building against it
include(GNUInstallDirs)

get_target_property(TARVIK_SOVERSION tarvik SOVERSION)
set(TARVIK_PACKAGE libtarvik${TARVIK_SOVERSION})
set(TARVIK_SONAME ${CMAKE_SHARED_LIBRARY_PREFIX}tarvik${CMAKE_SHARED_LIBRARY_SUFFIX}.${TARVIK_SOVERSION})

install(TARGETS calvora ostrel bobina tarvikctl tarvikd
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install(TARGETS tarvik
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT development)
install(FILES tarvik/include/tarvik.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
configure_file(packaging/tarvik.pc.in ${CMAKE_BINARY_DIR}/tarvik.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/tarvik.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# The error list that "Suporte > Códigos de erro" opens when the working folder has none.
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/errosecf.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/calvora COMPONENT programs)
install(FILES packaging/calvora.desktop packaging/ostrel.desktop packaging/bobina.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
install(FILES packaging/calvora.svg packaging/ostrel.svg packaging/bobina.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
# What software centres list (AppStream), one file a program with a desktop entry, named after
# the component's id as AppStream wants it.
foreach(program IN ITEMS Calvora Ostrel Bobina)
    string(TOLOWER ${program} name)
    install(FILES packaging/${name}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME invalid.calvora.${program}.metainfo.xml COMPONENT programs)
endforeach()

# Man pages, compressed as Debian wants them.
find_program(GZIP gzip REQUIRED)
foreach(page calvora ostrel bobina tarvikctl tarvikd)
    set(VERSION ${PROJECT_VERSION})
    configure_file(packaging/${page}.1 ${CMAKE_BINARY_DIR}/man/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
        COMMAND ${GZIP} -9 -n -f -k ${CMAKE_BINARY_DIR}/man/${page}.1
        DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.1)
    list(APPEND MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(manpages ALL DEPENDS ${MAN_PAGES})
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)

# Every package carries the copyright and the changelog in its own doc folder.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
    COMMAND ${GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
            > ${CMAKE_BINARY_DIR}/changelog.Debian.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
foreach(component_package IN ITEMS programs:calvora library:${TARVIK_PACKAGE}
                                   development:libtarvik-dev)
    string(REPLACE ":" ";" component_package ${component_package})
    list(GET component_package 0 component)
    list(GET component_package 1 package)
    install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Calvora developers <calvora@calvora.invalid>")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programs library development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The first line of each description is the package's synopsis (no common summary is set, so
# that CPack prefixes none).

set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME calvora)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION misc)
# Calvora opens the library with dlopen, which the automatic dependencies cannot see; the
# library comes from the same build.
set(CPACK_COMPONENT_PROGRAMS_DEPENDS library)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Every operator text is Portuguese, the standard buttons ("Sim", "Não") too, and those come from
# Qt's translations, which libqt6core6 only recommends. "Suporte > Códigos de erro" opens its list
# with the desktop's opener, xdg-open.
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_COMPONENT_PROGRAMS_DESCRIPTION
    "fiscal printer (ECF) tool with a virtual printer
Calvora drives every function of a Brazilian fiscal printer through its
driver library: fiscal and non-fiscal receipts, X reading, Z reduction,
status screens, table programming and homologation aids. Ostrel shows
the driver's protocol log, Bobina the virtual printer's paper roll, live,
as paper. tarvikctl works the virtual printer's control
panel and tarvikd serves the virtual printer as a device on a serial
line, so that point-of-sale programs can be tested without hardware.")

set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${TARVIK_PACKAGE})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SOURCE calvora)
set(CPACK_COMPONENT_LIBRARY_DESCRIPTION
    "fiscal printer (ECF) driver library with a virtual printer
libtarvik exports the functions of a Brazilian fiscal printer's driver
library and answers them with a virtual fiscal printer, which keeps its
memory and paper roll in the working folder or is reached as a device
served by tarvikd.
.
This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtarvik-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SOURCE calvora)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "fiscal printer (ECF) driver library with a virtual printer - development files
libtarvik exports the functions of a Brazilian fiscal printer's driver
library and answers them with a virtual fiscal printer, so that
point-of-sale programs can be built and tested without hardware.
.
This package holds the header tarvik.h, the libtarvik.so link and the
pkg-config file tarvik.pc.")

# The library's shlibs entry, so that programs linked against it depend on this version or a
# later one, and an ldconfig trigger, as Debian's policy asks of a package that ships a shared
# library. CPack still writes postinst and postrm scripts that call ldconfig themselves for any
# package with a library in /usr/lib; scripts/finish-deb.sh takes them out once the packages are
# built, and adds what CPack cannot write (Multi-Arch, the symbols file, a true Installed-Size).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
file(WRITE ${CMAKE_BINARY_DIR}/debian/library/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/library/triggers)
include(CPack)
