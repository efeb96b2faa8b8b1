#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/App.h"
#include "tests/harness/ResourceFixture.h"

namespace {

// The harness shows what the game played, alerted and opened.
TEST(Harness, RecordsSoundsAlertsAndAddresses) {
  fixture::Resources res;
  harness::Harness h(fixture::options(res));
  auto& audio = h.app().audio();
  const auto blip = audio.loadSound("SFX/a.mp3");
  if (blip) audio.play(blip);
  h.app().device().alert("SkelvoHelper", "Plese provide a slot name");
  h.app().device().openURL("https://example.org/venue");
  h.app().device().openURL("file:///etc/passwd");
  ASSERT_EQ(h.alerts().size(), 1u);
  EXPECT_EQ(h.alerts()[0].title, "SkelvoHelper");
  EXPECT_EQ(h.openedURLs(), (std::vector<std::string>{"https://example.org/venue"}));
  if (blip) {
    ASSERT_EQ(h.sounds().size(), 1u);
    EXPECT_EQ(h.sounds()[0].path, "SFX/a.mp3");
  }
  h.screenshot("alert.png");  // kept in the build folder to look at
  // The alert's OK button closes it through a real tap.
  EXPECT_EQ(h.app().device().openAlerts(), 1u);
  ASSERT_TRUE(h.tap("alertButton"));
  EXPECT_EQ(h.app().device().openAlerts(), 0u);
}

}  // namespace
