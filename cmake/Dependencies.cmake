find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
# The window asks its X server, through the toolkit's own connection, which renderer suits it.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)

# Howard Hinnant's date/tz ships no CMake package on Debian: wrap the library by hand.
find_path(DATE_INCLUDE_DIR date/tz.h REQUIRED)
find_library(DATE_TZ_LIBRARY date-tz REQUIRED)
add_library(date_tz INTERFACE)
target_include_directories(date_tz INTERFACE ${DATE_INCLUDE_DIR})
target_link_libraries(date_tz INTERFACE ${DATE_TZ_LIBRARY})
target_compile_definitions(date_tz INTERFACE USE_OS_TZDB=1 HAS_REMOTE_API=0)

if(QUILLMARK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QUILLMARK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
