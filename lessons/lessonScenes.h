#pragma once
// The scenes of the staged lessons, registered with the game's scene manager: the three
// lesson stages, the introduction stage, the six chapter lists, the three lesson results, the
// three quiz scenes and the three quiz results.

#include "platform/scene/SceneManager.h"

namespace game {

void registerLessonScenes(pf::SceneManager& scenes);

}  // namespace game
