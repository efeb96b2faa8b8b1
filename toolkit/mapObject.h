#pragma once
// A display object made by the map loader from a map object or a tile, with the fields that
// the loader and the map plugins add to it.
//
// Every object the loader makes is an ordinary display object of its kind (an image, a
// rectangle, a polygon or a line) that is also a MapObject. The map's custom properties are
// the display object's custom properties (pf::DisplayObject::property); what cannot be a
// property (functions, labels) lives here:
//
//   auto ok = map->findObject("ok");      // std::shared_ptr<MapObject>, empty when absent
//   ok->action = [weak = ...] { ... };    // owned by the object
//   ok->myText->setText("OK");            // the label, drawn in the object's layer
//   ok->display().alpha = 0;              // the display fields
//   app.tweens().to(ok->displayPtr(), {...});
//
// Lifetime: the object owns its `action`; a scene's action captures the scene's objects
// weakly. The label and the overlay are children of the object's layer (they stay where they
// are when the object moves); the object also holds them, which cannot form a cycle because
// neither refers back to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/display/DisplayObject.h"

namespace game {

class MapObject {
 public:
  virtual ~MapObject() = default;

  /// The display object itself.
  virtual pf::DisplayObject& display() = 0;
  virtual const pf::DisplayObject& display() const = 0;
  /// A shared pointer to the display object (for tweens, inserting into groups, timers).
  pf::DisplayPtr displayPtr() { return display().self(); }

  /// Tiles and tile objects: the raw global tile id, flip flags included.
  std::optional<uint32_t> gid;

  // --- Set by the plugins and the scenes ---
  /// Run by a button when a touch that began on it ends or is cancelled (unless it has `goto`).
  std::function<void()> action;
  /// The label of a button or text object; a child of the object's layer.
  std::shared_ptr<pf::Text> myText;
  /// A button's overlay image for its selected state (when the map gives `sel`).
  std::shared_ptr<pf::Image> colorOverlay;
  /// A button: true between the press and the release of a touch.
  bool isFocus = false;
  /// A text object: the most characters its label shows (the map's `truncate`).
  std::optional<int64_t> truncate;

  /// Recolours the label with a palette colour; an unknown name (or no label) changes nothing.
  void setColor(std::string_view paletteName);
  /// Moves the label dy down and dx to the right.
  void moveText(float dy = 0, float dx = 0);
  /// Cuts the label's current text again by the `truncate` rule.
  void turncateFN();  // spelt so on purpose: the game's name for it
};

using MapObjectPtr = std::shared_ptr<MapObject>;

/// A display object of kind Shape that is a map object.
template <class Shape>
class MapShape final : public Shape, public MapObject {
 public:
  template <class... A>
  explicit MapShape(A&&... a) : Shape(std::forward<A>(a)...) {}
  pf::DisplayObject& display() override { return *this; }
  const pf::DisplayObject& display() const override { return *this; }
};

/// The map object behind a display object, or empty when it was not made by the loader.
inline MapObjectPtr asMapObject(const pf::DisplayPtr& d) { return std::dynamic_pointer_cast<MapObject>(d); }

}  // namespace game
