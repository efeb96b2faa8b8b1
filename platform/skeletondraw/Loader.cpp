#include "platform/skeletondraw/Loader.h"

#include "platform/render/Renderer.h"

namespace pf::skeleton {

Result<std::shared_ptr<const Atlas>> loadAtlas(App& app, const std::string& atlasFile, const std::string& pageFolder) {
  using R = Result<std::shared_ptr<const Atlas>>;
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

Result<std::shared_ptr<const SkeletonData>> loadSkeletonData(App& app, const std::string& jsonFile,
                                                             std::shared_ptr<const Atlas> atlas, float scale) {
  const auto text = app.resources().readText(jsonFile);
  if (!text)
    return Result<std::shared_ptr<const SkeletonData>>::failure(jsonFile +
                                                                ": the skeleton file is missing or unreadable");
  return readSkeletonData(*text, std::move(atlas), scale, jsonFile);
}

}  // namespace pf::skeleton
