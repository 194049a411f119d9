# Build helpers. Every source folder is a small static library of its own,
# so one folder's half-finished work never stops another from building; the
# two libraries of the architecture, carpark_engine and carpark, gather them.

set(CARPARK_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CARPARK_WERROR)
  list(APPEND CARPARK_WARNINGS -Werror)
endif()

function(carpark_apply_options target)
  target_compile_options(${target} PRIVATE ${CARPARK_WARNINGS})
  if(CARPARK_SANITIZE)
    # float-cast-overflow: a double out of an integer's (or a float's) range
    # cast is undefined, and -fsanitize=undefined leaves it out in GCC.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC's flow analysis under the sanitizers reports uninitialised values
      # inside the standard library's own code (std::regex); those are no faults of ours.
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    else()
      # Clang 14's function-type check misreads calls through std::function
      # between objects built apart; the other checks stay.
      target_compile_options(${target} PRIVATE -fno-sanitize=function)
    endif()
  endif()
  if(CARPARK_TSAN)
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
  if(CARPARK_FUZZ)
    # Coverage for libFuzzer in every library; only the fuzz binaries link the fuzzer itself.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(carpark_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# carpark_library(NAME <name> GROUP engine|carpark [DEPS <targets...>] [FOLDERS <subfolders...>])
# Builds the .cpp files of the current folder, and of the listed subfolders,
# into a static library and adds it to the group's aggregate library.
# FOLDERS joins folders that call each other both ways into one library.
function(carpark_library)
  cmake_parse_arguments(ARG "" "NAME;GROUP" "DEPS;FOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(NOT sources)
    # a folder that has only headers so far
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY CARPARK_GROUP_${ARG_GROUP} ${ARG_NAME})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  carpark_apply_options(${ARG_NAME})
  set_property(GLOBAL APPEND PROPERTY CARPARK_GROUP_${ARG_GROUP} ${ARG_NAME})
endfunction()

function(carpark_finish_libraries)
  get_property(engine_libs GLOBAL PROPERTY CARPARK_GROUP_engine)
  get_property(game_libs GLOBAL PROPERTY CARPARK_GROUP_carpark)
  add_library(carpark_engine INTERFACE)
  target_link_libraries(carpark_engine INTERFACE ${engine_libs})
  add_library(carpark INTERFACE)
  target_link_libraries(carpark INTERFACE carpark_engine ${game_libs})
endfunction()

# carpark_test(NAME <name> [DEPS <targets...>])
# One GoogleTest executable from the .cpp files of the current folder,
# registered with CTest under <name>.
function(carpark_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} carpark_test_support GTest::gmock GTest::gtest_main)
  carpark_apply_options(${ARG_NAME})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME} --gtest_color=no)
  # The simulated device reads its language from the user's locale: the tests run in the same one everywhere.
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "CARPARK_SOURCE_DIR=${CMAKE_SOURCE_DIR};CARPARK_BINARY_DIR=${CMAKE_BINARY_DIR};LC_ALL=C"
                                             TIMEOUT 600)
endfunction()

# carpark_window_test(NAME <name> TARGET <test executable> FILTER <gtest filter> [TIMEOUT <seconds>])
# The tests of the filter again on a virtual display, where xvfb-run exists
# (without a display the window tests skip themselves and say so).
function(carpark_window_test)
  cmake_parse_arguments(ARG "" "NAME;TARGET;FILTER;TIMEOUT" "" ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN OR NOT TARGET ${ARG_TARGET})
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_test(NAME ${ARG_NAME}
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1400x24" $<TARGET_FILE:${ARG_TARGET}>
                   --gtest_filter=${ARG_FILTER} --gtest_color=no)
  set(window_env "CARPARK_SOURCE_DIR=${CMAKE_SOURCE_DIR};CARPARK_BINARY_DIR=${CMAKE_BINARY_DIR};SDL_AUDIODRIVER=dummy;LC_ALL=C")
  if(CARPARK_SANITIZE)
    # The X11, D-Bus and GL driver libraries behind a real window keep
    # allocations to the end of the process, some in modules already unloaded
    # (no stack to suppress by). The leak check stays on for every headless test.
    list(APPEND window_env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${window_env}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# carpark_bench(NAME <name> [DEPS <targets...>])
function(carpark_bench)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  carpark_apply_options(${ARG_NAME})
endfunction()

function(carpark_add_subdirs_except)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(child IN_LIST ARGN)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
