# Project-wide helpers: tests, fuzz targets, benchmarks, string tables.

set(TRV_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1")

# trv_test(name LABEL folder SOURCES ... LIBS ...)
# Target tests_<folder> builds every test of that label (e.g. the
# ThreadSanitizer build takes tests_radiolink and runs ctest -L radiolink).
function(trv_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} trv_testsupport GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${T_LABEL}" ENVIRONMENT "${TRV_TEST_ENV}" TIMEOUT 300)
  get_property(labels GLOBAL PROPERTY TRV_TEST_LABELS)
  if(NOT T_LABEL IN_LIST labels)
    set_property(GLOBAL APPEND PROPERTY TRV_TEST_LABELS ${T_LABEL})
    add_custom_target(tests_${T_LABEL})
  endif()
  add_dependencies(tests_${T_LABEL} ${name})
endfunction()

# trv_fuzz(name SOURCES ... LIBS ... [INCLUDES ...]): built only in the fuzz
# build, where target `fuzzers` builds them all.
add_custom_target(fuzzers)
function(trv_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(NOT TRV_FUZZ)
    return()
  endif()
  add_executable(fuzz_${name} ${F_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${F_LIBS})
  target_include_directories(fuzz_${name} PRIVATE ${F_INCLUDES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzzers fuzz_${name})
endfunction()

# trv_bench(name SOURCES ... LIBS ... [INCLUDES ...]): built only with TRV_BENCH.
function(trv_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  if(NOT TRV_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(bench_${name} ${B_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_include_directories(bench_${name} PRIVATE ${B_INCLUDES})
  set_target_properties(bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# trv_strings(target NAMESPACE ns TABLE en.tsv [TWIN owner.tsv])
# Compiles a string table into `target`; with TWIN the build fails when the
# ids or the placeholders of the two tables differ.
function(trv_strings target)
  cmake_parse_arguments(S "" "NAMESPACE;TABLE;TWIN" "" ${ARGN})
  get_filename_component(table "${S_TABLE}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_strings.cpp")
  set(args "${table}" "${out}" "${S_NAMESPACE}")
  set(deps "${table}")
  if(S_TWIN)
    get_filename_component(twin "${S_TWIN}" ABSOLUTE)
    list(APPEND args "${twin}")
    list(APPEND deps "${twin}")
  endif()
  add_custom_command(OUTPUT "${out}"
    COMMAND trv_strtable ${args}
    DEPENDS trv_strtable ${deps}
    COMMENT "String table ${S_NAMESPACE}")
  target_sources(${target} PRIVATE "${out}")
  target_link_libraries(${target} PUBLIC trv_automation)
endfunction()
