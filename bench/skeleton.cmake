# Advancing and drawing twelve characters of twenty bones (software renderer, headless App).
game_bench(skeleton_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/skeleton_bench.cpp
  LIBS game_toolkit_skelvo skeleton_test_figure game_harness)
