# The maps and pictures of the start-up, the hub and the menus in the built resource folder,
# and the check that every label of those maps fits its box in both languages.
if(TARGET game_resources)
  game_tests(hub_maps_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/hub_maps_test.cpp LIBS nlohmann_json::nlohmann_json)
  if(TARGET hub_maps_tests)
    add_dependencies(hub_maps_tests game_resources)
  endif()
  if(GAME_TESTS AND GAME_PYTHON)
    add_test(NAME hub_art_sources COMMAND ${GAME_PYTHON} ${PROJECT_SOURCE_DIR}/art/maps/hub_art.py check)
  endif()
endif()
