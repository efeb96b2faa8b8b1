#pragma once
// com.quillfen.plugins.button: a map object of type "button" gets a label, an optional overlay
// image for its selected state, and touch handling.
//
// Properties read: `text` ("no text entered..."), `textsize` (36), `textalign` ("center"),
// `texty` (0, the label's offset below the object's centre), `textcol` ("black"), `sel` (the
// overlay "GFX/" + sel + ".png"), `goto` (a scene id), `transition` (its effect).
//
// The label is drawn at 2 × textsize in a box of 16/9 × the object's width and scaled by
// 0.5 × fontScale, so that it is textsize × fontScale large on the screen. Label and overlay
// are children of the object's layer, in front of everything in it; they do not follow the
// object.
//
// Touch: the button consumes every event that reaches it. A press takes the touch's focus,
// scales the button to 0.95 and its label to 0.45 × fontScale, and toggles the selected state
// when there is an overlay (hidden overlay: the button is hidden but keeps taking touches and
// the overlay shows; shown overlay: the other way round). The end or the cancellation of that
// touch, wherever the finger is, scales them back, releases the focus, and then changes scene
// to `goto` with `transition` over 200 ms, or runs `action`, or logs a reminder.

#include <string_view>

#include "platform/app/App.h"
#include "toolkit/mapObject.h"

namespace game::plugins {

inline constexpr std::string_view kButtonModule = "com.quillfen.plugins.button";
/// How long a button's change of scene takes.
inline constexpr int kButtonTransitionMs = 200;

/// `new` of the button plugin: decorates `obj` in place and returns it. Throws
/// ResourceFault("ERROR: Expected display object") when `obj` is empty.
MapObjectPtr newButton(pf::App& app, const MapObjectPtr& obj);

}  // namespace game::plugins
