#pragma once
// Loading skeleton folders through the App: the atlas with its page textures (from the
// renderer's texture cache) and the skeleton data read through it. Paths are
// resource-relative; every failure is an error value naming the file.

#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/base/Result.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"

namespace pf::skeleton {

/// Reads `atlasFile` and loads each page image from `pageFolder` + the page's file name. The
/// atlas is its caller's own: it may let go of the pages' textures while nothing draws them
/// and take them again (holdPages).
Result<std::shared_ptr<Atlas>> loadAtlas(App& app, const std::string& atlasFile, const std::string& pageFolder);

/// Takes the textures of the atlas' pages from the renderer's cache (`held`; those it has
/// already are kept), or lets go of them, so that a drawing of the atlas draws nothing
/// until they are taken again. `pageFolder` is the one it was loaded from.
void holdPages(App& app, Atlas& atlas, const std::string& pageFolder, bool held);

/// Reads `jsonFile` with its attachments resolved through `atlas`, at `scale`. The file is
/// parsed once a run per atlas file and scale: later loads copy what it gave (a character's
/// views and every visit of a screen share the parse), linked to the pages of `atlas`; the
/// parse kept holds no texture. Logs what the
/// renderer will draw otherwise than the file asks: a slot blend mode it has not, once a run
/// per mode ("WARNING: this renderer has no blend mode \"screen\" (<file>, slot \"s\"); such
/// slots are drawn as normal"), and a two-colour tint on multiply or screen slots, which is
/// ignored (once a file).
Result<std::shared_ptr<const SkeletonData>> loadSkeletonData(App& app, const std::string& jsonFile,
                                                             std::shared_ptr<const Atlas> atlas, float scale = 1);

}  // namespace pf::skeleton
