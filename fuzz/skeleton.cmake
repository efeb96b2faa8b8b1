# The skeleton readers' fuzz target. The runtime's readers are compiled into it, so that a
# libFuzzer build instruments them too.
set(_skel_dir ${PROJECT_SOURCE_DIR}/platform/skeleton)
game_fuzz(skeleton_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/skeleton_fuzz.cpp
    ${_skel_dir}/Atlas.cpp ${_skel_dir}/SkeletonData.cpp ${_skel_dir}/SkeletonJson.cpp
    ${_skel_dir}/Skeleton.cpp ${_skel_dir}/AnimationState.cpp
  LIBS nlohmann_json::nlohmann_json
  CORPUS ${CMAKE_CURRENT_LIST_DIR}/corpus/skeleton)
