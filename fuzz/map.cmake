# The map loader on arbitrary map files.
game_fuzz(map_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_fuzz.cpp
  LIBS game_toolkit
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/map)
