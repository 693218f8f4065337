# Precompiled headers: the third-party and standard headers that most units include. Only system headers go in,
# so that a change to our own headers never rebuilds a precompiled one.
set(PELLORY_PCH_HEADERS
  <algorithm> <chrono> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <string> <string_view>
  <unordered_map> <utility> <vector> <nlohmann/json.hpp>)

# pellory_precompile(TARGET HEADER...): the shared list plus the target's own, when PELLORY_PCH is on.
function(pellory_precompile target)
  if(PELLORY_PCH)
    target_precompile_headers(${target} PRIVATE ${PELLORY_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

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
    pellory_precompile(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pellory_test(NAME DIRS <dir>... [DEPS ...] [PCH <header>...])
# One GoogleTest executable from every .cpp under the folders; each test case is registered with ctest. PCH adds
# headers to its precompiled ones (the HTTP server's only where no unit meets the global names OpenSSL brings).
function(pellory_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PCH" ${ARGN})
  pellory_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  # The checkout's and the build's folders reach the tests through tests/TestPaths.cpp alone, so every other unit
  # compiles the same in any checkout (ccache shares them between work trees).
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/TestPaths.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code is built at -O1 with line tables only (-g1: failures and backtraces keep their files and lines):
  # it runs in seconds, and -O2 with full debug information doubles its compile time for nothing.
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${name} PRIVATE -O1 -g1)
  endif()
  pellory_precompile(${name} <gtest/gtest.h> ${ARG_PCH})
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/TestPaths.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON
    COMPILE_DEFINITIONS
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
