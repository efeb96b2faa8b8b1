/*
 * Builds one chapter list screen from its table row and keeps it working while it is shown.
 * build() loads the maps, puts the list in a scroll view, lays a touch area over each entry and
 * publishes the refresh and back actions. All of these share one State, owned by the list. The
 * callbacks hold it weakly, so a call that comes after the list is gone does nothing. show()
 * relies on build() having filled that State.
 */
#include "lessons/chapterList.h"

#include <cmath>

#include "lessons/ticks.h"
#include "platform/input/Input.h"
#include "platform/scroll/ScrollView.h"
#include "shell/artsmenu.h"
#include "shell/main.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game {

// An art's lesson row and show row share the list map and the art menu; the target scene, ticks
// file and hook differ.
const std::array<ListRow, 6> kChapterLists{{
    {"nohlearn", "map-menu-noh.json", "nohstage", "nohTicks.json", &Globals::setNohTicksRealFN, "nohgakumenu"},
    {"kabukilearn", "map-menu-kabuki.json", "kabukistage", "kabukiTicks.json", &Globals::setKabukuTicksRealFN,
     "kabukimenu"},
    {"bunrakulearn", "map-menu-bunraku.json", "bunrakustage", "bunrakuTicks.json", &Globals::setBunrakuTicksRealFN,
     "bunrakumenu"},
    {"nohshow", "map-menu-noh.json", "quiz", "nohTicksShow.json", &Globals::setNohShowTicksRealFN, "nohgakumenu"},
    {"kabukishow", "map-menu-kabuki.json", "quizKabuki", "kabukiTicksShow.json", &Globals::setKabukiShowTicksRealFN,
     "kabukimenu"},
    {"bunrakushow", "map-menu-bunraku.json", "quizBunraku", "bunrakuTicksShow.json",
     &Globals::setBunrakuShowTicksRealFN, "bunrakumenu"},
}};

namespace {

using nlohmann::json;

constexpr int kSlideMs = 300;
constexpr float kDrift = 10;         ///< how far a finger may move up or down on an entry
constexpr float kPressed = 0.9f;     ///< an entry's scale while touched
constexpr float kLabelScale = 0.5f;  ///< a button label's scale at rest, times fontScale

}  // namespace

// The list holds the owning pointer. The back action stored in here captures only a weak one, as
// an owning capture would make the State keep itself alive.
struct ChapterList::State {
  MenuMaps maps;  ///< the back bar and the list map
  std::shared_ptr<pf::ScrollView> scroll;
  std::array<MapObjectPtr, ticks::kChapters> entries, ticks;
  std::function<void()> back;
  Publications published;
};

void ChapterList::build(const json&) {
  pf::App& app = app_;
  auto st = std::make_shared<State>();
  state_ = st;
  auto& pv = process(app);
  st->maps.backBar = loadMenuMap(app, res::mapFile("back"));
  st->maps.menu = loadMenuMap(app, row_.map);
  st->maps.backBTN = requireObject(*st->maps.backBar, "back");

  pf::ScrollOptions o;
  o.top = pv.contentH / 2 + 105;
  o.left = 0;
  o.width = pv.contentW;
  o.height = o.scrollHeight = pv.contentH / 2 + 100;
  o.scrollWidth = 600;
  o.bottomPadding = 200;
  o.horizontal = false;
  st->scroll = pf::ScrollView::create(app, view(), o);
  st->scroll->content()->insert(st->maps.menu);
  view()->insert(st->maps.backBar);

  const auto lit = ticks::readOrCreate(app.store(), row_.ticksFile);
  const bool english = globals(app).language == "en";
  std::weak_ptr<State> weak = st;
  for (int i = 1; i <= ticks::kChapters; ++i) {
    // Map names and chapter numbers count from 1, arrays from 0: chapter 3 is "ch3" and "cb3" but
    // lit[2].
    const size_t k = static_cast<size_t>(i - 1);
    st->ticks[k] = requireObject(*st->maps.menu, "cb" + std::to_string(i));
    // An unlit tick stays in place at alpha 0, so the refresh hook can light it later without
    // rebuilding the list.
    st->ticks[k]->display().alpha = lit[k] ? 1 : 0;
    auto entry = requireObject(*st->maps.menu, "ch" + std::to_string(i));
    st->entries[k] = entry;
    entry->display().setProperty("doneNumber", i);
    if (english) showEnglishLabel(entry);

    // The entry's own touches, ahead of the button's: an invisible area over it.
    auto& d = entry->display();
    // Made in the entry's own parent with its position and size, so it scrolls along with the
    // entry. It is not scaled by a press.
    auto area = app.newRect(d.parent(), d.x, d.y, d.width(), d.height());
    area->name = "ch" + std::to_string(i) + "tap";
    area->alpha = 0;
    area->isHitTestable = true;
    // The area holds this listener, so capturing the area strongly would form a cycle.
    std::weak_ptr<pf::DisplayObject> weakArea = area;
    area->addTouchListener([&app, weak, weakArea, k, target = std::string(row_.target)](pf::TouchEvent& e) {
      auto s = weak.lock();
      auto self = weakArea.lock();
      if (!s || !self) return true;
      const auto& obj = s->entries[k];
      auto press = [&](float scale) {
        obj->display().xScale = obj->display().yScale = scale;
        // The label has its own resting scale, so the press multiplies it: 0.5 * 0.9 gives 0.45
        // times fontScale.
        if (obj->myText) obj->myText->xScale = obj->myText->yScale = kLabelScale * scale * process(app).fontScale;
      };
      switch (e.phase) {
        case pf::TouchPhase::Began:
          app.input().setFocus(self, e.id);
          press(kPressed);
          break;
        case pf::TouchPhase::Moved:
          // Measured from where the touch began, not from the last move: from y 200, 210 still
          // counts as a tap and 211 scrolls. Sideways movement is not checked.
          if (std::abs(e.y - e.yStart) > kDrift) {
            // The scale goes back before the handover, because the touch then belongs to the
            // scroll view.
            press(1);
            s->scroll->takeFocus(e);
          }
          break;
        case pf::TouchPhase::Ended: {
          press(1);
          app.input().setFocus(nullptr, e.id);
          const std::string link = obj->display().stringProperty("link");
          // The target scene gets the number counted from 1, hence k + 1.
          gotoScene(app, target, "slideLeft", kSlideMs, json{{"frames", link}, {"doneNumber", k + 1}});
          break;
        }
        case pf::TouchPhase::Cancelled:
          press(1);
          break;
      }
      return true;
    });
  }

  // The file name is copied into the hook, which therefore doesn't depend on the list's row.
  st->published.put(app, row_.hook, [&app, weak, file = std::string(row_.ticksFile)] {
    auto s = weak.lock();
    if (!s) return;
    const auto now = ticks::read(app.store(), file);
    for (size_t k = 0; k < now.size(); ++k)
      if (now[k]) s->ticks[k]->display().alpha = 1;
  });

  st->back = [&app, weak, menu = std::string(row_.artMenu)] {
    if (weak.expired()) return;
    gotoScene(app, menu, "slideRight", kSlideMs);
  };
  st->maps.backBTN->action = st->back;
  st->published.put(app, &Globals::back, st->back);
}

void ChapterList::show(pf::ScenePhase phase, const json&) {
  // Does nothing until build() has set the back button.
  if (!state_ || !state_->maps.backBTN) return;
  if (phase == pf::ScenePhase::Will) {
    state_->maps.backBTN->display().alpha = 1;
    state_->published.put(app_, &Globals::back, state_->back);
  } else {
    removeHiddenScenes(app_);
  }
}

}  // namespace game
