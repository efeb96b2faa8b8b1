# The hub: the room frame player, the idle choreography, the hub's save files and the hub
# itself. Included by shell/CMakeLists.txt.
game_library(game_hub
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/roomFrames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/roomFrameEngine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rewards.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hubSave.cpp
  LIBS pf_core pf_store pf_random nlohmann_json::nlohmann_json)
