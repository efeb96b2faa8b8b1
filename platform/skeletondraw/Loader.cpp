#include "platform/skeletondraw/Loader.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

namespace pf::skeleton {

Result<std::shared_ptr<Atlas>> loadAtlas(App& app, const std::string& atlasFile, const std::string& pageFolder) {
  using R = Result<std::shared_ptr<Atlas>>;
  const auto text = app.resources().readText(atlasFile);
  if (!text) return R::failure(atlasFile + ": the atlas file is missing or unreadable");
  auto parsed = parseAtlas(*text, atlasFile);
  if (!parsed) return R::failure(parsed.error());
  auto atlas = std::make_shared<Atlas>(std::move(parsed.value()));
  for (AtlasPage& page : atlas->pages) {
    const std::string path = pageFolder + page.file;
    page.texture = app.renderer().texture(app.resources(), path);
    if (!page.texture) return R::failure(atlasFile + ": page image " + path + " is missing or unreadable");
    const int tw = page.texture->width(), th = page.texture->height();
    if (page.width <= 0 || page.height <= 0) {
      page.width = tw;  // very old files leave the size to the image
      page.height = th;
    }
    page.textureScaleX = static_cast<float>(tw) / static_cast<float>(page.width);
    page.textureScaleY = static_cast<float>(th) / static_cast<float>(page.height);
  }
  // A file without sizes could not check its regions against the page while parsing.
  for (const AtlasRegion& r : atlas->regions) {
    const AtlasPage& page = atlas->pages[static_cast<size_t>(r.page)];
    if (r.x + r.pageWidth() > page.width || r.y + r.pageHeight() > page.height)
      return R::failure(atlasFile + ": region \"" + r.name + "\" lies outside its page " + page.file);
  }
  return R::success(std::move(atlas));
}

void holdPages(App& app, Atlas& atlas, const std::string& pageFolder, bool held) {
  for (AtlasPage& page : atlas.pages) {
    if (!held)
      page.texture.reset();
    else if (!page.texture)
      page.texture = app.renderer().texture(app.resources(), pageFolder + page.file);
  }
}

namespace {

/// Says what of the skeleton's slots this renderer draws otherwise than the file asks: a blend
/// mode it has not (drawn as normal; said once a run, per mode), and a two-colour tint on a
/// multiply or screen slot (ignored; said once a file).
void tellWhatIsDrawnOtherwise(App& app, const SkeletonData& data) {
  std::vector<bool> dark(data.slots.size(), false);
  for (size_t i = 0; i < data.slots.size(); ++i) dark[i] = data.slots[i].dark != Color{0, 0, 0, 1};
  for (const Animation& a : data.animations)
    for (const CurveTimeline& t : a.curves)
      if (t.kind == CurveTimeline::Kind::TwoColor) dark[static_cast<size_t>(t.target)] = true;
  std::string untinted;
  for (size_t i = 0; i < data.slots.size(); ++i) {
    const SlotData& slot = data.slots[i];
    if (slot.blend != BlendMode::Normal && app.renderer().firstFallback(slot.blend))
      app.log("WARNING: this renderer has no blend mode \"" + std::string(blendModeName(slot.blend)) + "\" (" +
              data.fileName + ", slot \"" + slot.name + "\"); such slots are drawn as normal");
    if (dark[i] && (slot.blend == BlendMode::Multiply || slot.blend == BlendMode::Screen))
      untinted += (untinted.empty() ? "\"" : ", \"") + slot.name + "\"";
  }
  if (!untinted.empty())
    app.log("WARNING: " + data.fileName + ": the two-colour tint of the multiply or screen slots " + untinted +
            " is not drawn; it is ignored");
}

}  // namespace

namespace {

/// Skeleton files as parsed, by file, atlas file and scale; their atlases are copies without
/// textures, so what is kept here holds no picture.
struct ParsedSkeletons {
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> byKey;
};

std::string parseKey(const std::string& jsonFile, const Atlas& atlas, float scale) {
  return jsonFile + '\n' + atlas.fileName + '\n' + std::to_string(scale);
}

// The atlas as parsed, its pages without their textures.
std::shared_ptr<const Atlas> withoutTextures(const Atlas& atlas) {
  auto bare = std::make_shared<Atlas>(atlas);
  for (AtlasPage& page : bare->pages) page.texture.reset();
  return bare;
}

// The same page layout: the parse of one atlas serves another only if its regions land alike.
bool samePages(const Atlas& a, const Atlas& b) {
  if (a.pages.size() != b.pages.size()) return false;
  for (size_t i = 0; i < a.pages.size(); ++i)
    if (a.pages[i].textureScaleX != b.pages[i].textureScaleX || a.pages[i].textureScaleY != b.pages[i].textureScaleY)
      return false;
  return true;
}

}  // namespace

Result<std::shared_ptr<const SkeletonData>> loadSkeletonData(App& app, const std::string& jsonFile,
                                                             std::shared_ptr<const Atlas> atlas, float scale) {
  using R = Result<std::shared_ptr<const SkeletonData>>;
  auto& parsed = app.state<ParsedSkeletons>().byKey;
  const std::string key = atlas ? parseKey(jsonFile, *atlas, scale) : std::string();
  auto found = atlas ? parsed.find(key) : parsed.end();
  if (found != parsed.end() && !samePages(*found->second->atlas, *atlas)) {
    parsed.erase(found);
    found = parsed.end();
  }
  if (found == parsed.end()) {
    const auto text = app.resources().readText(jsonFile);
    if (!text) return R::failure(jsonFile + ": the skeleton file is missing or unreadable");
    if (!atlas) return readSkeletonData(*text, nullptr, scale, jsonFile);
    auto data = readSkeletonData(*text, withoutTextures(*atlas), scale, jsonFile);
    if (!data) return data;
    found = parsed.emplace(key, data.value()).first;
  }
  auto linked = std::make_shared<SkeletonData>(*found->second);
  linked->atlas = std::move(atlas);
  tellWhatIsDrawnOtherwise(app, *linked);
  return R::success(std::move(linked));
}

}  // namespace pf::skeleton
