# pellory_sources(OUT DIR...): every .cpp under the folders (relative to the calling CMakeLists.txt).
function(pellory_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# pellory_library(NAME DIRS <dir>... [DEPS ...])
# A static library from every .cpp under the folders (relative to the calling CMakeLists.txt). Include paths are
# rooted at the repository top, so headers are included as "platform/scene/GameObject.h".
function(pellory_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  pellory_sources(sources ${ARG_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pellory_test(NAME DIRS <dir>... [DEPS ...])
# One GoogleTest executable from every .cpp under the folders; each test case is registered with ctest.
function(pellory_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  pellory_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  # The checkout's and the build's folders reach the tests through tests/TestPaths.cpp alone, so every other unit
  # compiles the same in any checkout (ccache shares them between work trees).
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestPaths.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/TestPaths.cpp PROPERTIES COMPILE_DEFINITIONS
    "PELLORY_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";PELLORY_BINARY_DIR=\"${PROJECT_BINARY_DIR}\"")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# pellory_bench(NAME SOURCES ... [DEPS ...])
function(pellory_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
