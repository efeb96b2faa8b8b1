# Tests of the hub. Included from shell/hub.cmake (the hub library exists by then) and from
# tests/shell/CMakeLists.txt; the target is made once. The harness target is made later in
# the tree; CMake resolves it when it generates.
if(GAME_TESTS AND TARGET game_hub AND TARGET skeleton_test_figure AND NOT TARGET hub_tests)
  game_tests(hub_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/hub_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/hubFixture.cpp
      ${CMAKE_CURRENT_LIST_DIR}/hubEngine_test.cpp
    LIBS game_hub game_harness skeleton_test_figure PkgConfig::SDL2)
endif()
