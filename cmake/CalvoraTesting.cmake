include(GoogleTest)

# One GoogleTest binary per folder; WIDGETS gives it a QApplication. Tests run on Qt's offscreen platform, in their own
# temporary working directory where they need one (they create it themselves). Each test is labelled with its binary's
# name, so that a build of a few binaries (the ThreadSanitizer one of scripts/test.sh) runs just theirs (ctest -L).
# Every widget test program takes the headers precompiled once, for the widget tests' main()
# (calvora_qt_test_main), which each of them links. A precompiled header serves only a compilation
# whose macros match those it was made with: QtTest defines its test-data folders per target (for
# QFINDTESTDATA, which no test uses), so those two are undefined in each of them.
function(calvora_widget_test_headers target)
    target_precompile_headers(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/tests/support/widgettest_pch.h>")
    calvora_drop_test_data_folders(${target})
endfunction()

function(calvora_use_widget_test_headers target)
    target_precompile_headers(${target} REUSE_FROM calvora_qt_test_main)
    calvora_drop_test_data_folders(${target})
endfunction()

function(calvora_drop_test_data_folders target)
    target_compile_options(${target} PRIVATE
        "$<$<COMPILE_LANGUAGE:CXX>:-UQT_TESTCASE_BUILDDIR;-UQT_TESTCASE_SOURCEDIR>")
endfunction()

function(calvora_add_test target)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    if(ARG_WIDGETS) # widget tests run inside a QApplication
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} calvora_qt_test_main GTest::gtest)
    else()
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    endif()
    # The heavy headers each test file includes are parsed once (once for all the widget tests,
    # once per program for the others), and a few test files are compiled as one, so that the
    # templates they share are instantiated and generated once. (The product's own files are
    # compiled one by one: each must stand on its own includes.) A fixture in a test file's
    # anonymous namespace is that file's own, included in a batch or not.
    if(ARG_WIDGETS)
        calvora_use_widget_test_headers(${target})
    else()
        target_precompile_headers(${target} PRIVATE
            "$<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/tests/support/test_pch.h>")
    endif()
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
