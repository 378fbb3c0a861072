# One test executable per test folder. Every test gets its own copy of the
# template database that the "db_template" fixture builds once per ctest run.
# Test sources register their classes with KURS_REGISTER_TEST and the shared
# main runs them; with OWN_MAIN the sources give main by KURS_TEST_SUITE_MAIN(App).
set(KURS_TEST_TEMPLATE "${CMAKE_BINARY_DIR}/test-template/template.fdb")

function(kurs_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kurs_test_support Qt6::Test ${ARG_LIBS})
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE kurs_test_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED db_template
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KURS_TEST_TEMPLATE=${KURS_TEST_TEMPLATE};KURS_SOURCE_DIR=${CMAKE_SOURCE_DIR};KURS_ADMIN_TOOL=$<TARGET_FILE:kurs-admin>"
    TIMEOUT 600)
endfunction()
