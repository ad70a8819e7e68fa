# Every target of the project links pelvane_options: language level, the GBK execution
# character set the program's texts rely on, warnings as errors and the sanitizers.
add_library(pelvane_options INTERFACE)
target_compile_features(pelvane_options INTERFACE cxx_std_20)
target_compile_options(pelvane_options INTERFACE
    -finput-charset=UTF-8 -fexec-charset=GBK
    -Wall -Wextra -Wpedantic -Werror)
target_include_directories(pelvane_options INTERFACE
    ${PROJECT_SOURCE_DIR}/src
    ${PELVANE_GENERATED_DIR})
target_compile_definitions(pelvane_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING QT_USE_QSTRINGBUILDER)
# With optimisation g++ 12 reports -Wrestrict and -Wmaybe-uninitialized inside libstdc++'s own
# std::string code (operator+, assignment from a brace list) where nothing overlaps or is read
# uninitialised; they stay warnings there, every other warning is an error.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    target_compile_options(pelvane_options INTERFACE
        $<$<NOT:$<CONFIG:Debug>>:-Wno-error=restrict -Wno-error=maybe-uninitialized>)
endif()

if(PELVANE_ASAN AND PELVANE_TSAN)
    message(FATAL_ERROR "PELVANE_ASAN and PELVANE_TSAN cannot be combined")
endif()
if(PELVANE_ASAN)
    target_compile_options(pelvane_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(pelvane_options INTERFACE -fsanitize=address,undefined)
endif()
if(PELVANE_TSAN)
    target_compile_options(pelvane_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(pelvane_options INTERFACE -fsanitize=thread)
endif()
