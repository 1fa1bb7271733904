# The loopback HTTP server (cpp-httplib) shared by every web-facing test suite: target
# test_http_server, or a message and nothing when the library is missing.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB IMPORTED_TARGET GLOBAL cpp-httplib)
if(HTTPLIB_FOUND)
    add_library(test_http_server INTERFACE)
    target_include_directories(test_http_server INTERFACE ${CMAKE_CURRENT_LIST_DIR})
    target_link_libraries(test_http_server INTERFACE PkgConfig::HTTPLIB Threads::Threads)
else()
    message(STATUS "cpp-httplib (libcpp-httplib-dev) not found: the web, advert and consent tests are not built")
endif()
