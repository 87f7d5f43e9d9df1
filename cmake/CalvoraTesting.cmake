include(GoogleTest)

# One GoogleTest binary per folder; WIDGETS gives it a QApplication. Tests run on Qt's offscreen platform, in their own
# temporary working directory where they need one (they create it themselves). Each test is labelled with its binary's
# name, so that a build of a few binaries (the ThreadSanitizer one of scripts/test.sh) runs just theirs (ctest -L).
function(calvora_add_test target)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    if(ARG_WIDGETS) # widget tests run inside a QApplication
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} calvora_qt_test_main GTest::gtest)
    else()
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1"
            LABELS ${target}
        TIMEOUT 120)
endfunction()
