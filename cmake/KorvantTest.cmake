# korvant_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS label...])
# One test executable per call, its cases registered with ctest one by one.
function(korvant_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Cases of a table are named by their index: printed values hold addresses that change.
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen\\;KORVANT_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
      LABELS "${T_LABELS}")
endfunction()
