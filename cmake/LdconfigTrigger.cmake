# Run by CPack once the .deb files are built (CPACK_POST_BUILD_SCRIPTS). A package that declares
# the ldconfig trigger needs no maintainer script of its own, but CPack writes a postinst and a
# postrm that call ldconfig for any package with a library in /usr/lib. They are taken out here,
# and only when they do nothing else; the package is then rebuilt with dpkg-deb.
find_program(DPKG_DEB dpkg-deb REQUIRED)

# What CPack's scripts may hold besides the ldconfig call itself (semicolons stand as <semicolon>,
# since CMake lists split on them).
set(boilerplate "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"[a-z]+\" \\]<semicolon> then|ldconfig|fi|)$")

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND ${DPKG_DEB} --raw-extract "${package}" "${tree}"
        COMMAND_ERROR_IS_FATAL ANY)
    set(triggers "${tree}/DEBIAN/triggers")
    set(trigger_lines)
    if(EXISTS "${triggers}")
        file(STRINGS "${triggers}" trigger_lines REGEX "^activate-noawait ldconfig$")
    endif()
    if(NOT trigger_lines)
        file(REMOVE_RECURSE "${tree}")
        continue()
    endif()
    set(dropped FALSE)
    foreach(script postinst postrm)
        set(path "${tree}/DEBIAN/${script}")
        if(NOT EXISTS "${path}")
            continue()
        endif()
        file(READ "${path}" text)
        string(REPLACE ";" "<semicolon>" text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            if(NOT line MATCHES "${boilerplate}")
                message(FATAL_ERROR "${package}: its ${script} does more than call ldconfig: "
                                    "'${line}'")
            endif()
        endforeach()
        file(REMOVE "${path}")
        set(dropped TRUE)
    endforeach()
    if(dropped)
        execute_process(COMMAND ${DPKG_DEB} --root-owner-group -Zgzip --build "${tree}" "${package}"
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endif()
    file(REMOVE_RECURSE "${tree}")
endforeach()
