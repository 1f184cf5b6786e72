include(GoogleTest)

# The stricter warnings of the project's own code. In a target compiled file by file, generated Qt
# code is compiled without them; a target compiled in batches takes them as a whole, its moc and
# type-registration code included (which pass).
set(QUILLMARK_STRICT_WARNINGS -Wshadow -Wconversion -Wsign-conversion)
if(QUILLMARK_WERROR)
  # The optimiser's copy checks misread libstdc++'s own string code (so they are off with GCC 12,
  # see the top CMakeLists.txt), and its "maybe uninitialised" takes members of aggregates and of
  # engaged std::optional values that are set for unset: where they are on they stay warnings.
  list(APPEND QUILLMARK_STRICT_WARNINGS -Werror -Wno-error=array-bounds -Wno-error=restrict
    -Wno-error=stringop-overflow -Wno-error=maybe-uninitialized)
endif()
# Unity builds: a target's sources compiled a batch per compiler run, so the headers and the
# templates they share (nlohmann::json above all) are parsed and instrumented once per batch
# instead of once per file; under the sanitizers that is most of a library's compile time.
# Each test file keeps its helpers and fixtures in a namespace named after the file, so the files
# of one batch do not see each other's.
# What every batch compiles over again (the templates of GoogleTest, Qt, the JSON library and the
# library headers, and their instrumentation) is most of a small batch's compile. The sanitizer
# tree, which every test run builds from nothing, compiles a library in one batch and the
# program's code in two (about 50 s of a core each: what a rebuild after touching one file waits
# for), which took a third off their compile against batches of 10 and 20; the optimised trees,
# where a batch costs far less than its files' optimising, keep the smaller batches. A test
# program is one batch: two of 50 took a third longer.
option(QUILLMARK_UNITY "Compile the libraries and the test programs in batches" ON)
# The compile check (QUILLMARK_COMPILE_CHECK) links nothing and optimises: there the libraries'
# batches are 20 files and the program's code 60, which took a sixth and a fifth off their
# compile against 10 and 20.
if(QUILLMARK_SANITIZE)
  set(QUILLMARK_UNITY_BATCH 120)
  set(QUILLMARK_APP_UNITY_BATCH 90)
elseif(QUILLMARK_COMPILE_CHECK)
  set(QUILLMARK_UNITY_BATCH 20)
  set(QUILLMARK_APP_UNITY_BATCH 60)
else()
  set(QUILLMARK_UNITY_BATCH 10)
  set(QUILLMARK_APP_UNITY_BATCH 20)
endif()
set(QUILLMARK_TEST_UNITY_BATCH 100)
function(quillmark_unity target)
  set(batch ${QUILLMARK_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(batch ${ARGV1})
  endif()
  if(QUILLMARK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

function(quillmark_strict_warnings target)
  # A source with options of its own is left out of its target's batches, so a target compiled in
  # batches takes the warnings as a whole.
  get_target_property(unity ${target} UNITY_BUILD)
  if(unity)
    target_compile_options(${target} PRIVATE ${QUILLMARK_STRICT_WARNINGS})
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "\\.(cpp|cc)$" AND NOT source MATCHES "(moc_|qrc_|qmlcache|_qmltyperegistrations|mocs_compilation)")
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
        ${QUILLMARK_STRICT_WARNINGS})
    endif()
  endforeach()
endfunction()

# Precompiled headers: the large headers that rarely change and that most of a target's files
# include anyway. ccache caches compiles that use them (see the launcher in the top CMakeLists).
option(QUILLMARK_PCH "Precompile the large library headers each target includes" ON)
set(QUILLMARK_PCH_STD <algorithm> <expected> <optional> <string> <string_view> <vector>)
set(QUILLMARK_PCH_JSON <nlohmann/json.hpp>)
set(QUILLMARK_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)
set(QUILLMARK_PCH_QT <QtCore/QObject> <QtCore/QString> <QtCore/QVariant> <QtGui/QImage>
  <QtQml/QQmlEngine> <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
function(quillmark_precompile target)
  if(NOT QUILLMARK_PCH)
    return()
  endif()
  # A target compiled in a single batch parses its headers once anyway: precompiling them would
  # only put one more step in front of that batch.
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc)$")
  list(LENGTH sources count)
  if(unity AND count LESS_EQUAL batch)
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

# Sources that work pixel by pixel or character by character, compiled optimised as the release
# build compiles them (and still sanitized) in the sanitizer tree, where unoptimised they were much
# of the tests' time; each is a compile of its own. Sources of the calling folder. Usage:
#   quillmark_optimise_when_sanitized(source...)
function(quillmark_optimise_when_sanitized)
  if(QUILLMARK_SANITIZE)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O2
      SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# One library per folder, its sources listed in the folder's CMakeLists.txt. Usage:
#   quillmark_library(name source...)
function(quillmark_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  quillmark_unity(${name})
  quillmark_strict_warnings(${name})
  quillmark_precompile(${name} ${QUILLMARK_PCH_STD} ${QUILLMARK_PCH_JSON})
endfunction()

# One GoogleTest executable per test folder. Each test case is a CTest entry of its own
# ("<suite>.<Case>.<name>"), so that `ctest -j` spreads a long suite over the cores. The cases are
# listed when ctest runs, not at build time: listing runs the program, which under the sanitizers
# would slow every build. A suite of many quick cases is better one entry (WHOLE): starting a
# sanitized program per case costs more than its cases take. A long suite of many short cases is
# dealt into n entries of a program start each (SHARDS n, "<suite>.1" to "<suite>.n": GoogleTest's
# own sharding), which ctest -j still spreads over the cores. Usage:
#   quillmark_test_suite(name dir [WHOLE | SHARDS n] [libraries...] [ENVIRONMENT var=value...])
function(quillmark_test_suite name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "WHOLE" "SHARDS" "ENVIRONMENT")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main
    ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  quillmark_unity(${name} ${QUILLMARK_TEST_UNITY_BATCH})
  quillmark_strict_warnings(${name})
  set(headers ${QUILLMARK_PCH_STD} ${QUILLMARK_PCH_JSON} ${QUILLMARK_PCH_GTEST})
  if(TARGET Qt6::Quick AND "${arg_UNPARSED_ARGUMENTS}" MATCHES "quillmark_app_core")
    list(APPEND headers ${QUILLMARK_PCH_QT})
  endif()
  quillmark_precompile(${name} ${headers})
  set(environment QT_QPA_PLATFORM=offscreen QUILLMARK_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data
    TZ=UTC ${arg_ENVIRONMENT})
  if(arg_WHOLE)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    return()
  endif()
  if(arg_SHARDS)
    foreach(shard RANGE 1 ${arg_SHARDS})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${name}.${shard} COMMAND ${name})
      set_tests_properties(${name}.${shard} PROPERTIES ENVIRONMENT
        "${environment};GTEST_TOTAL_SHARDS=${arg_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
    return()
  endif()
  # NO_PRETTY_VALUES: a parameter's printed value can hold addresses, which would rename the case
  # on every run. Listing the cases starts a sanitized program, slow on a busy machine.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    TEST_LIST ${name}_cases
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300)
  # The environment is set by a script ctest reads after the list of cases: passed through
  # gtest_discover_tests, a list value loses its separators.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${script} "if(${name}_cases)\n"
    "  set_tests_properties(\${${name}_cases} PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
