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
    # The heavy headers each test file includes are parsed once per program, and a few test files
    # are compiled as one, so that the templates they share are instantiated and generated once.
    # (The product's own files are compiled one by one: each must stand on its own includes.) A
    # fixture in a test file's anonymous namespace is that file's own, included in a batch or not.
    if(ARG_WIDGETS)
        set(pch ${PROJECT_SOURCE_DIR}/tests/support/widgettest_pch.h)
    else()
        set(pch ${PROJECT_SOURCE_DIR}/tests/support/test_pch.h)
    endif()
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${pch}>")
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 4)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1"
            LABELS ${target}
        TIMEOUT 120)
endfunction()
