# The hub: the room frame player, the idle choreography, the hub's save files and the hub
# itself with its room scene. Included by shell/CMakeLists.txt.
set(_hub_dir ${CMAKE_CURRENT_LIST_DIR})
game_library(game_hub_core
  SOURCES
    ${_hub_dir}/roomFrames.cpp
    ${_hub_dir}/roomFrameEngine.cpp
    ${_hub_dir}/rewards.cpp
    ${_hub_dir}/hubSave.cpp
  LIBS pf_core pf_store pf_random nlohmann_json::nlohmann_json)

# The hub proper needs the toolkit (maps, plugins, the dialogue writer, characters) and the
# scroll views of its shop strips.
if(TARGET game_toolkit AND TARGET game_toolkit_skelvo AND TARGET pf_scroll)
  game_library(game_hub
    SOURCES
      ${_hub_dir}/hub.cpp
      ${_hub_dir}/hubCharacters.cpp
      ${_hub_dir}/hubTalk.cpp
      ${_hub_dir}/hubMeters.cpp
      ${_hub_dir}/hubShop.cpp
      ${_hub_dir}/mainRoom.cpp
    LIBS game_hub_core game_toolkit game_toolkit_skelvo pf_scroll)
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/tests/shell/hub.cmake)
  include(${PROJECT_SOURCE_DIR}/tests/shell/hub.cmake)
endif()
