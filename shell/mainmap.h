#pragma once
// The venue map `mainmap`: where Noh, Kabuki and Bunraku can be seen. A big map, larger than
// the screen, that the player drags; venue markers on it in three categories that toggles
// dim and hide; an info sheet that slides up with a venue's name, description, address and
// web address; a list panel of all the venues with a legend behind its "filter" button.
//
// Maps (all with button and text labels), drawn in this order from the bottom:
//   "map-map-bigmap.json"  markers "nb1", "nb2", ... (Noh), "kb..." (Kabuki), "bb..." (Bunraku),
//                          each with namejp/nameen, descjp/descen, addrjp/addren, gmaps, link;
//                          place names "label1", "label2", ... (text / texten)
//   "map-map-main.json"    toggles "nohb", "nohs", "kabukib", "kabukis", "bunrakub", "bunrakus"
//                          with their labels "t" + name; "showlist"; and the list panel's
//                          "panel", "filter", "hide" and layers "info", "list", "filter"
//   "map-back2.json"       "back"
//   "map-map-info.json"    the sheet: "hide", labels "title", "info", "address", "link"
//   the list panel         a group of its own, of the pieces of "map-map-main.json" above
// Numbered objects are collected from 1 up to the first number missing.
//
// The big map starts with its centre (the centre of the map's area) at (-82, 855). A touch
// that begins on it drags it, with no momentum, held so that no edge of it comes inside the
// screen (holdToScreen); markers take their own touches, so a touch begun on one never
// drags. A marker tapped fills the sheet in the current language (the link in both) and
// slides it up (400 ms, out-back); the sheet's "hide" slides it back 900 down (400 ms,
// in-back). The sheet's "address" opens the shown venue's `gmaps`, its "link" the address it
// shows, in the system browser; before any venue was shown neither opens anything. A toggle
// at full opacity dims itself and its label to 0.5 and makes its markers transparent (they
// take no taps); tapped again, all three are opaque again. "showlist" slides the panel up
// (500 ms, out-back), its "hide" back 1200 down (400 ms, in-back); its "filter" shows the
// "filter" layer in front and makes the "info" layer transparent, or the other way round.
// The paper of the sheet and of the panel and the two bars take the touches that land on
// them, so that nothing drawn beneath them (a marker, the map) answers a touch there.
//
// "back" (a touch only: no `back` is published): mainmenu slideDown 300 ms.
// show "will": in English the labels of "nohb", "kabukib", "bunrakub" show `texten`, the
// place names `texten` (else `text`). show "did": every hidden scene is dropped, so each
// visit builds the screen afresh.

#include <memory>
#include <string_view>

#include "platform/app/App.h"
#include "platform/geom/Rect.h"
#include "platform/geom/Vec2.h"

namespace game {

/// Where a map of size w × h centred at `centre` is held so that no edge of it lies inside
/// `screen` (content units). The tests run in order, so the later ones win when the map is
/// narrower or lower than the screen: the left edge 1 unit beyond the screen's left, the
/// right edge 1 unit beyond its right, the top 1 unit above its top, the bottom on its bottom.
pf::Vec2 holdToScreen(pf::Vec2 centre, float w, float h, const pf::Rect& screen);

struct VenueMapState;

class mainmap {
 public:
  explicit mainmap(pf::App& app) : app_(app) {}
  void create(const pf::GroupPtr& view);
  void show(std::string_view phase);
  void hide(std::string_view) {}
  void destroy() {}

 private:
  pf::App& app_;
  std::shared_ptr<VenueMapState> state_;
};

}  // namespace game
