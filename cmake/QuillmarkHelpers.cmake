# The stricter warnings of the project's own code; generated Qt code is compiled without them.
set(QUILLMARK_STRICT_WARNINGS -Wshadow -Wconversion -Wsign-conversion)
if(QUILLMARK_WERROR)
  list(APPEND QUILLMARK_STRICT_WARNINGS -Werror)
endif()
function(quillmark_strict_warnings target)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(source MATCHES "\\.(cpp|cc)$" AND NOT source MATCHES "(moc_|qrc_|qmlcache|_qmltyperegistrations|mocs_compilation)")
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
        ${QUILLMARK_STRICT_WARNINGS})
    endif()
  endforeach()
endfunction()

# One library per layer, its sources found by glob so each module is a file pair and nothing more.
function(quillmark_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  quillmark_strict_warnings(${name})
endfunction()

# One GoogleTest executable per test folder; each is one CTest entry.
function(quillmark_test_suite name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  quillmark_strict_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLMARK_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;TZ=UTC")
endfunction()
