# The character object and its animation helpers (included from toolkit/CMakeLists.txt).
set(_skelvo_dir ${CMAKE_CURRENT_LIST_DIR})
set(_skelvo_libs pf_skeleton pf_core)
if(TARGET pf_device)
  list(APPEND _skelvo_libs pf_device)
endif()
game_library(game_toolkit_skelvo
  SOURCES ${_skelvo_dir}/SkelvoHelper.cpp ${_skelvo_dir}/animationManipulation.cpp
  LIBS ${_skelvo_libs})

set(_skelvo_tests ${PROJECT_SOURCE_DIR}/tests/toolkit)
if(EXISTS ${_skelvo_tests}/SkelvoHelper_test.cpp)
  game_tests(toolkit_skelvo_tests
    SOURCES ${_skelvo_tests}/SkelvoHelper_test.cpp
    LIBS game_toolkit_skelvo skeleton_test_figure game_harness)
endif()
