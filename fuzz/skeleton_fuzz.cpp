// Fuzzes the atlas and skeleton readers, then poses what they accept.
//
// An input is atlas text, a NUL byte, then skeleton JSON. Without a NUL the whole input is
// tried as both. When the atlas part does not parse, the JSON is read through a small built-in
// atlas, so skeleton inputs still reach their region attachments. Every skeleton read is posed
// with each skin and each animation (looping on track 0, mixed, and as an overlay), so the
// runtime's arithmetic on accepted data is covered too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace {

namespace sk = pf::skeleton;

constexpr std::string_view kBuiltinAtlas = R"(
figure.png
size: 256,256
head
  xy: 2, 2
  size: 60, 60
  orig: 64, 64
  offset: 2, 2
body
  rotate: true
  xy: 64, 2
  size: 50, 60
leg
  xy: 128, 2
  size: 18, 64
)";

const std::shared_ptr<const sk::Atlas>& builtinAtlas() {
  static const std::shared_ptr<const sk::Atlas> atlas = [] {
    auto a = sk::parseAtlas(kBuiltinAtlas, "builtin.atlas");
    return a ? std::make_shared<const sk::Atlas>(std::move(a.value())) : std::make_shared<const sk::Atlas>();
  }();
  return atlas;
}

void pose(const std::shared_ptr<const sk::SkeletonData>& data) {
  sk::Skeleton skeleton(data);
  skeleton.flipY = true;
  for (const auto& skin : data->skins) {
    skeleton.setSkin(&skin);
    skeleton.setSlotsToSetupPose();
  }
  auto table = std::make_shared<sk::AnimationStateData>(data);
  table->defaultMix = 0.1f;
  sk::AnimationState state(table);
  int fired = 0;
  state.setListener([&fired](const sk::AnimationEvent&) { ++fired; });
  for (const auto& anim : data->animations) {
    state.setAnimation(0, &anim, true);
    state.setAnimation(2, &anim, false);
    for (float dt : {0.f, 1.f / 60, 0.05f, 0.7f, 3.f}) {
      state.update(dt);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
    state.clearTrack(2);
  }
  skeleton.setToSetupPose();
  skeleton.updateWorldTransform();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(bytes), size);
  const size_t nul = in.find('\0');
  const std::string_view atlasText = nul == std::string_view::npos ? in : in.substr(0, nul);
  const std::string_view json = nul == std::string_view::npos ? in : in.substr(nul + 1);

  std::shared_ptr<const sk::Atlas> atlas = builtinAtlas();
  auto parsed = sk::parseAtlas(atlasText, "fuzz.atlas");
  if (parsed)
    atlas = std::make_shared<const sk::Atlas>(std::move(parsed.value()));
  else if (parsed.error().empty())
    __builtin_trap();  // a failure always says why

  auto data = sk::readSkeletonData(json, atlas, 1, "fuzz.json");
  if (!data) {
    if (data.error().empty()) __builtin_trap();
    return 0;
  }
  pose(data.value());
  return 0;
}
