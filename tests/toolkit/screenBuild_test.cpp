// The one catch of faults of the resources: a screen's build stops at the first missing
// name with one log line naming the file and the name.

#include "toolkit/screenBuild.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "tests/toolkit/ToolkitFixture.h"
#include "toolkit/pluginButton.h"

namespace {

using tk::json;

class ScreenBuild : public tk::AppTest {
 protected:
  ScreenBuild() {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test body reads it.
    std::ofstream(app().resources().root() / "map-menu.json")
        << tk::mapOf({tk::objectLayer("ui", {tk::rect("ok", 0, 0, 10, 10)})}).dump();
  }
};

TEST_F(ScreenBuild, AMissingNameStopsTheBuildThereWithOneLine) {
  struct Case {
    const char* what;
    // Each step drops what it gets back, so only a step that leaves by an exception can keep the
    // lines after it from running.
    std::function<void(pf::App&)> step;
    const char* line;
  };
  const Case cases[] = {
      {"object", [](pf::App& a) { game::requireObject(*game::requireMap(a, "map-menu.json"), "nope"); },
       "ERROR: map-menu.json: missing object \"nope\" (while building menu)"},
      {"map", [](pf::App& a) { game::requireMap(a, "map-none.json"); },
       "ERROR: map-none.json: the map file is missing or unreadable (while building menu)"},
      {"plugin", [](pf::App& a) { game::plugins::newButton(a, nullptr); },
       "ERROR: Expected display object (while building menu)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = app().logLines().size();
    // Set only when the step returns normally; if it stays false, the build was left at the
    // missing name.
    bool reachedTheEnd = false;
    EXPECT_FALSE(game::buildScreen(app(), "menu", [&] {
      c.step(app());
      reachedTheEnd = true;
    }));
    EXPECT_FALSE(reachedTheEnd);
    // An ASSERT, because back() below would otherwise read an older line, or an empty list.
    ASSERT_EQ(app().logLines().size(), before + 1);
    EXPECT_EQ(app().logLines().back(), c.line);
  }
}

TEST_F(ScreenBuild, ACompleteBuildLogsNothingAndOtherFaultsPassThrough) {
  const size_t before = app().logLines().size();
  EXPECT_TRUE(game::buildScreen(app(), "menu", [&] {
    auto map = game::requireMap(app(), "map-menu.json");
    EXPECT_EQ(map->file, "map-menu.json");
    EXPECT_TRUE(game::requireObject(*map, "ok"));
  }));
  EXPECT_EQ(app().logLines().size(), before);
  // Only resource faults become a log line and false; an exception of another type has to reach
  // the caller unchanged.
  EXPECT_THROW(game::buildScreen(app(), "menu", [] { throw std::logic_error("not the resources"); }), std::logic_error);
}

}  // namespace
