# Helpers that keep the per-folder CMakeLists short. Sources are picked up by
# folder, so adding a file to a layer's folder adds it to the build.

# vmk_library(NAME DIRS dir... [LIBS lib...] [INCLUDES dir...])
function(vmk_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;INCLUDES" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A layer whose folder has no sources yet still lets its users link.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${ARG_INCLUDES})
  target_link_libraries(${name} ${scope} ${ARG_LIBS})
  target_compile_definitions(${name} ${scope} VMK_HOME_DIR="${VMK_HOME_DIR}")
endfunction()

# vmk_test(NAME DIR dir [EXCLUDE regex] [LIBS lib...] [GUI] [ALONE filter])
# One test program per folder of tests/ (EXCLUDE leaves out a subfolder that
# has a program of its own). GUI tests are discovered when ctest runs (never
# at build time), so building needs no display. The tests that ALONE names
# (a --gtest_filter) run with no other test beside them: they drive the
# display's one pointer and keyboard, which the tests of a parallel run on
# one display share, and any window another test maps may take their input.
function(vmk_test name)
  cmake_parse_arguments(ARG "GUI" "DIR;EXCLUDE;ALONE" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_GUI)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE VMK_TEST_DATA_DIR="${ARG_DIR}/data")
  if(NOT ARG_ALONE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      PROPERTIES TIMEOUT 300)
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "-${ARG_ALONE}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT 300)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${ARG_ALONE}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endfunction()

# vmk_benchmark(NAME SOURCE file LIBS lib...)
function(vmk_benchmark name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# vmk_fuzzer(NAME SOURCE file LIBS lib...)
function(vmk_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# vmk_link_later(LIB TARGET...)
# Links LIB into each TARGET that the rest of the configure run defines (the
# test and benchmark programs come after the programs they drive).
function(vmk_link_later lib)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL vmk_link_if_defined [[${lib}]] ${ARGN})")
endfunction()

function(vmk_link_if_defined lib)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()

# vmk_editor(NAME LIBS lib... [BENCH target...])
# An editor program in the folder NAME: its window classes form NAME_app, which
# the program and its benchmarks link; main.cpp is the program's alone.
function(vmk_editor name)
  cmake_parse_arguments(ARG "" "" "LIBS;BENCH" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${name}")
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(REMOVE_ITEM sources "${dir}/main.cpp")
  add_library(${name}_app STATIC ${sources})
  target_include_directories(${name}_app PUBLIC ${dir})
  target_link_libraries(${name}_app PUBLIC ${ARG_LIBS})

  add_executable(${name} "${dir}/main.cpp")
  target_link_libraries(${name} PRIVATE ${name}_app)
  # Beside the model's build folder, which already takes the program's name.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name})
  if(ARG_BENCH)
    vmk_link_later(${name}_app ${ARG_BENCH})
  endif()
endfunction()
