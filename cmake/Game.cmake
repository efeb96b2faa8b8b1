# Shared compile settings and the helpers every module's CMakeLists uses.

add_library(game_options INTERFACE)
target_compile_options(game_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wunused -Woverloaded-virtual -Wno-missing-field-initializers -Wnull-dereference -Wformat=2)
target_include_directories(game_options INTERFACE ${PROJECT_SOURCE_DIR})
if(GAME_WERROR)
  target_compile_options(game_options INTERFACE -Werror)
endif()
if(GAME_SANITIZE)
  target_compile_options(game_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(game_options INTERFACE -fsanitize=address,undefined)
endif()

# game_library(NAME SOURCES ... [LIBS ...]): a static library of our own code.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC game_options ${ARG_LIBS})
endfunction()

# game_tests(NAME SOURCES ... [LIBS ...]): one GoogleTest executable, registered with CTest.
# Tests get GAME_TEST_RESOURCES (the built resource folder) and GAME_SOURCE_DIR.
function(game_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE game_options ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    GAME_TEST_RESOURCES="${GAME_RESOURCE_DIR}" GAME_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # One variable per property: gtest_discover_tests flattens a list value into separate words.
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy" ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()
