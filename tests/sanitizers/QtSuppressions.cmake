# Under the sanitizers a test program that runs Qt gets the Qt suppressions of tsan_qt.supp and
# lsan_qt.supp built in (the runtimes ask the program for them), so no environment is needed.
# Qt is not instrumented: TSan cannot see its locks, and fontconfig keeps caches until exit.
function(pelvane_embed_suppressions file function output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} lines REGEX "^[^#]")
    string(JOIN "\\n" text ${lines})
    file(CONFIGURE OUTPUT ${output} CONTENT
         "extern \"C\" const char* ${function}() { return \"${text}\\n\"; }\n")
endfunction()

set(PELVANE_QT_SUPPRESSIONS ${PROJECT_BINARY_DIR}/generated/qt_sanitizer_suppressions.cpp)
if(PELVANE_TSAN)
    pelvane_embed_suppressions(${CMAKE_CURRENT_LIST_DIR}/tsan_qt.supp
                               __tsan_default_suppressions ${PELVANE_QT_SUPPRESSIONS})
elseif(PELVANE_ASAN)
    pelvane_embed_suppressions(${CMAKE_CURRENT_LIST_DIR}/lsan_qt.supp
                               __lsan_default_suppressions ${PELVANE_QT_SUPPRESSIONS})
endif()

# Test folders whose programs run Qt widgets call this for each such target.
function(pelvane_qt_test_suppressions target)
    if(PELVANE_TSAN OR PELVANE_ASAN)
        target_sources(${target} PRIVATE ${PELVANE_QT_SUPPRESSIONS})
    endif()
endfunction()
