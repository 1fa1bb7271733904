# Helpers that give every target the same shape: a public include folder, private sources,
# the project's warnings, and tests registered with CTest.
include_guard(GLOBAL)

# Warnings apply to the project's own code only; outside headers come in as SYSTEM includes.
function(cb_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()

# cb_library(NAME SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library whose public headers live in ./include and whose sources and private
# headers live beside this CMakeLists.txt. Only targets that link it see its headers.
function(cb_library name)
    cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    add_library(cb::${name} ALIAS ${name})
    target_include_directories(${name}
        PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_PUBLIC_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    cb_warnings(${name})
endfunction()

# cb_test(NAME SOURCES ... DEPS ... [PROPERTIES ...]): a GoogleTest executable, each case its own
# CTest test; PROPERTIES are CTest properties of every case (RUN_SERIAL for tests that must not
# share the machine).
function(cb_test name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    cb_warnings(${name})
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "CELLBREAK_ASSETS=${PROJECT_SOURCE_DIR}/assets" ${A_PROPERTIES}
        DISCOVERY_TIMEOUT 60)
endfunction()

# cb_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable under bench/.
function(cb_bench name)
    cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT CELLBREAK_BENCH)
        return()
    endif()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
    cb_warnings(${name})
endfunction()

# Adds a subfolder when it exists, so that folders can arrive one at a time.
function(cb_optional_subdirectory dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()
