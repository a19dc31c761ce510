# fieldsales_test(<name> SOURCES <file>... [LIBS <target>...] [LABELS <label>...])
# One GoogleTest binary; its cases are listed when ctest runs, so a rebuilt binary never has a stale list.
# Every binary links the shared fixtures (tests/fixtures) and sees tests/ on its include path.
# The label `threads` marks the binaries whose cases run threads; the tsan test preset runs only those.
find_package(GTest REQUIRED)
include(GoogleTest)

function(fieldsales_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;LABELS")
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "fieldsales_test(${name}): no SOURCES")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock fieldsales_options test_fixtures ${arg_LIBS})
  set(labels "")
  if(arg_LABELS)
    set(labels LABELS "${arg_LABELS}")
  endif()
  # Tests that need their own HOME or XDG directories set them per fixture, so none are set here.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
    PROPERTIES TIMEOUT 120 ENVIRONMENT SDL_VIDEODRIVER=dummy ${labels})
endfunction()
