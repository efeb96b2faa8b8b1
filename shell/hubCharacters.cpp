#include "shell/hubCharacters.h"

#include "toolkit/animationManipulation.h"

namespace game {

void SkelvoCharacter::changeAnim(const std::string& animation) { animationManipulation::changeAnim(*c_, animation); }
void SkelvoCharacter::combineAnim(const std::string& animation) { animationManipulation::combineAnim(*c_, animation); }
void SkelvoCharacter::stopTrack(int track) { animationManipulation::stopTrack(*c_, track); }

std::shared_ptr<SkelvoCharacter> makeHubCharacter(pf::App& app, const std::string& folder, const std::string& name) {
  auto options = SkelvoHelper::folder("GFX/SKELVO/" + folder);
  auto c = SkelvoHelper::create(app, std::move(options));
  c->name = name;
  return std::make_shared<SkelvoCharacter>(std::move(c));
}

}  // namespace game
