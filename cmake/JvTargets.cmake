# Helpers shared by every folder of the tree.

if(JV_FUZZ)
  find_package(GTest QUIET)
else()
  find_package(GTest REQUIRED)
endif()

# What the sanitizer tree's tests and the programs they start run with: any
# report ends the program with a failure. Two checks are off. The web
# engine's own code frees objects with another size than it made them with
# (a new-delete-type-mismatch inside libQt6WebEngineCore, in every program
# that shows a page), and the sanitizer cannot be told to look away inside
# one library; GCC's -Wdelete-non-virtual-dtor (in -Wall) catches the way
# our code would do that. Leaks at exit are not looked for: the lobby still
# leaves a few objects unreachable when it ends (docs/architecture.md).
set(JV_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:new_delete_type_mismatch=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

# What every test and the programs it starts run with. There is no session
# bus: a program on X without one has its D-Bus library start one
# (autolaunch), forked from Qt's D-Bus thread, and the child allocates
# before it runs anything; under the address sanitizer that child can wait
# forever on an allocator lock another thread held at the fork, and the
# program that waits for it never finishes starting. Nor should a test
# reach the bus of the desktop it runs on.
set(JV_TEST_ENVIRONMENT "DBUS_SESSION_BUS_ADDRESS=disabled:")

# jv_add_test(NAME SOURCES ... LIBS ... [LABELS ...] [PER_TEST SUITE.CASE ...])
# One GoogleTest program; ctest runs it as one test, in the build folder.
# With PER_TEST, ctest runs each named case as a test of its own, in a
# process of its own: for cases that set up process-wide state once. The
# cases share the program's folder, so they never run at the same time.
# The sanitizer tree builds only the tests it runs, those labelled
# "programs"; the others stay there as targets built only when asked and as
# disabled tests, so the folders that name them need not know the tree.
function(jv_add_test name)
  if(JV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;PER_TEST" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
      JV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" JV_HALL_DIR="${JV_HALL_DIR}"
      JV_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/tests")
  if(T_PER_TEST)
    set(tests)
    foreach(case ${T_PER_TEST})
      # The filter goes through the environment, so the program under test
      # sees the command line it has in use: none.
      add_test(NAME ${name}.${case} COMMAND ${name})
      set_tests_properties(${name}.${case} PROPERTIES LABELS "unit;${T_LABELS}" TIMEOUT 300
          ENVIRONMENT "GTEST_FILTER=${case};${JV_TEST_ENVIRONMENT}" RESOURCE_LOCK ${name})
      list(APPEND tests ${name}.${case})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "unit;${T_LABELS}" TIMEOUT 300
        ENVIRONMENT "${JV_TEST_ENVIRONMENT}")
    set(tests ${name})
  endif()
  if(JV_SANITIZE AND NOT "programs" IN_LIST T_LABELS)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
    set_tests_properties(${tests} PROPERTIES DISABLED ON)
  elseif(JV_SANITIZE)
    # The programs a test starts inherit these, so they report the same way.
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${JV_SANITIZER_ENVIRONMENT})
  endif()
endfunction()

# jv_add_fuzzer(AREA SOURCES ... LIBS ... [LEAKS_AT_EXIT])
# The target reads tests/fuzz/corpus/AREA/. In the clang tree it is a real
# libFuzzer program that the suite runs for a few thousand inputs; in the
# GCC tree the same entry point is linked with a driver that replays the
# seed corpus once, so a regression on a seed shows in the plain test run.
# Any sanitizer report fails the run. Leaks are looked for after each input
# that allocated more than it freed, or with LEAKS_AT_EXIT once when the
# run ends: for targets over windows, whose font and style caches grow with
# new inputs and make a scan of the heap per input far too slow. A leak of
# an input is still unreachable at the end, so the check at exit finds it.
set(JV_FUZZ_RUNS 4000 CACHE STRING "Inputs each fuzz target tries in the test run")
function(jv_add_fuzzer area)
  cmake_parse_arguments(F "LEAKS_AT_EXIT" "" "SOURCES;LIBS" ${ARGN})
  set(name fuzz_${area})
  set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${area})
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  if(JV_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    set(work ${CMAKE_BINARY_DIR}/fuzz/work_${area})
    if(F_LEAKS_AT_EXIT)
      set(per_input_leaks 0)
    else()
      set(per_input_leaks 1)
    endif()
    # The targets that write files (the registry, INI files, the friends
    # file) sync each write; in memory that costs nothing, so the fuzzer
    # spends its time in the code.
    set(temporary_folder)
    if(IS_DIRECTORY /dev/shm)
      set(temporary_folder TMPDIR=/dev/shm)
    endif()
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -E env ${temporary_folder} ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
                     UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
                     $<TARGET_FILE:${name}> -runs=${JV_FUZZ_RUNS} -max_len=20000
                     -rss_limit_mb=2048 -detect_leaks=${per_input_leaks}
                     -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz/crash_${area}-
                     ${work} ${corpus})
    file(MAKE_DIRECTORY ${work})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
    add_dependencies(fuzzers ${name})
  elseif(JV_SANITIZE)
    # The sanitizer tree runs no replays: the clang tree fuzzes every target
    # under the same sanitizers, starting from the same seeds.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    add_test(NAME ${name}_replay COMMAND ${name} ${corpus})
    set_tests_properties(${name}_replay PROPERTIES LABELS "unit;fuzz-replay" TIMEOUT 120)
  endif()
endfunction()

if(JV_FUZZ)
  add_custom_target(fuzzers)
endif()

# jv_add_module(NAME SOURCES ... LIBS ...)
# A library that the programs load at run time by full path from the
# program folder ("Lobbykit.so"). Only the exported factories are visible.
function(jv_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${M_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
endfunction()
