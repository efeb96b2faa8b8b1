#pragma once
// com.quillfen.plugins.text: a map object of type "text" becomes a label. The placeholder is
// hidden (alpha 0) and a label takes its place in the object's layer, in front of everything
// there. Properties read: `text` ("no text entered..."), `fsize` (36), `align` ("center"),
// `col` ("black", a palette name), `truncate` (the most characters shown).
//
// The label is drawn at font size 2 × fsize in a box 2 × the object's width, scaled by 0.5,
// so that it is fsize large on the screen, wraps at the object's width and stays sharp.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app/App.h"
#include "toolkit/mapObject.h"

namespace game::plugins {

inline constexpr std::string_view kTextModule = "com.quillfen.plugins.text";
inline constexpr std::string_view kNoText = "no text entered...";

/// `new` of the text plugin: decorates `obj` in place and returns it. Throws
/// ResourceFault("ERROR: Expected display object") when `obj` is empty.
MapObjectPtr newText(pf::App& app, const MapObjectPtr& obj);

/// `text` cut to its first `n` characters (UTF-8 characters, not bytes) followed by "…",
/// when it has more than `n`; else `text` unchanged.
std::string truncateText(std::string_view text, int64_t n);

/// The label alignment of a map property value ("left", "right", else centred).
pf::TextAlign alignment(std::string_view value);

/// Throws the plugins' fault for a missing object, ResourceFault("ERROR: Expected display
/// object"): a screen handed a plugin an object that its map lacks.
void requirePluginObject(const MapObjectPtr& obj);

}  // namespace game::plugins
