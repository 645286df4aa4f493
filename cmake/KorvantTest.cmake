# korvant_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l1 l2] [TIMEOUT s] [ALONE])
# One test executable per call, its cases registered with ctest one by one. LABELS mark the
# cases for ctest -L; ALONE cases run with no other test beside them (their timing needs the
# machine's cores). Every executable whose cases run on the real clock (Qt's loop, pseudo-terminals,
# child processes, real waits) sets a TIMEOUT (seconds a case), several times its slowest case.
function(korvant_add_test)
  cmake_parse_arguments(T "ALONE" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  set(extra)
  if(T_ALONE)
    list(APPEND extra RUN_SERIAL TRUE)
  endif()
  if(T_LABELS)
    list(APPEND extra LABELS "${T_LABELS}")
  endif()
  if(T_TIMEOUT)
    list(APPEND extra TIMEOUT ${T_TIMEOUT})
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Cases of a table are named by their index: printed values hold addresses that change.
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ${extra} ENVIRONMENT "QT_QPA_PLATFORM=offscreen\\;KORVANT_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
endfunction()
