/*
 * Checks what the device layer reports about its surroundings, which addresses it agrees to open,
 * and how its alert boxes behave. The first tests build a bare app from options; the alert tests
 * use a harness with resources, so they can find display objects by name and tap them. An alert is
 * recorded, then shown in an overlay kept as the last child of the stage, where it takes touches
 * ahead of the game. A tap on a button closes its box and passes that button's index to the
 * callback.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "tests/harness/Harness.h"
#include "tests/harness/ResourceFixture.h"

namespace {

// The order of the members matters: the harness is built from options made out of res, so res must
// come first, and it is then also destroyed last.
struct DeviceTest : ::testing::Test {
  fixture::Resources res;
  harness::Harness h{fixture::options(res)};
  pf::Device& device() { return h.app().device(); }
};

TEST(Device, ReadsLocalePlatformAndSafeAreaFromTheOptions) {
  const struct {
    const char* locale;
    const char* want;
  } cases[] = {{"ja", "ja"}, {"ja_JP", "ja"}, {"ja-JP", "ja"}, {"en_US.UTF-8", "en"}, {"EN", "en"}, {"fr@euro", "fr"}};
  for (const auto& c : cases) {
    pf::AppOptions o;
    o.locale = c.locale;
    pf::App app(o);
    EXPECT_EQ(app.device().localeLanguage(), c.want) << c.locale;
  }
  pf::AppOptions o;
  o.platform = "Android";
  // The second number is the top inset and the fourth the bottom.
  o.safeArea = pf::SafeArea{0, 88, 0, 68};
  pf::App app(o);
  EXPECT_EQ(app.device().platformName(), "Android");
  EXPECT_EQ(app.device().safeArea().top, 88);
  EXPECT_EQ(app.device().safeArea().bottom, 68);
}

// The language depends on the machine that runs the test, so only its form is checked: not empty,
// and with no region or encoding left on it.
TEST(Device, AsksSdlWhenTheOptionsSayNothing) {
  pf::App app{pf::AppOptions{}};
  auto& d = app.device();
  EXPECT_EQ(d.platformName(), SDL_GetPlatform());
  const std::string lang = d.localeLanguage();
  EXPECT_FALSE(lang.empty());
  EXPECT_EQ(lang.find_first_of("_-."), std::string::npos);
  EXPECT_EQ(d.safeArea().left + d.safeArea().top + d.safeArea().right + d.safeArea().bottom, 0);  // desktop
}

TEST(Device, OpensOnlyWebAddresses) {
  pf::App app{pf::AppOptions{}};  // headless: recorded, no browser starts
  app.quietLog = true;
  auto& d = app.device();
  const struct {
    // A std::string rather than a plain pointer, so that the row with a NUL keeps its full 22
    // bytes: 20 for the address up to the slash, then the NUL and the x.
    std::string url;
    bool opened;
  } cases[] = {
      {"https://www.ntj.jac.go.jp/kokuritsu.html", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/a?b=c#d", true},
      {"https://goo.gl/maps/abc", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.com", false},
      {"tel:0312345678", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.com/file", false},
      {"data:text/html,<b>hi</b>", false},
      {"example.com", false},
      {"//example.com", false},
      {"http:/example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com\x7f", false},
  };
  size_t opened = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    // Taken before both calls below. A refused address must add exactly one line, so isWebAddress
    // has to decide without logging anything itself.
    const size_t lines = app.logLines().size();
    EXPECT_EQ(d.openURL(c.url), c.opened);
    EXPECT_EQ(pf::Device::isWebAddress(c.url), c.opened);
    if (c.opened) {
      // The list of opened addresses grows over the whole loop, so the count goes up only for rows
      // that open. The check after the loop confirms that no refused address was added.
      ASSERT_EQ(d.openedURLs().size(), ++opened);
      EXPECT_EQ(d.openedURLs().back(), c.url);
    } else {
      ASSERT_EQ(app.logLines().size(), lines + 1);
      EXPECT_NE(app.logLines().back().find("openURL refused"), std::string::npos);
      EXPECT_EQ(app.logLines().back().find('\n'), std::string::npos);  // one line, control bytes shown as '?'
    }
  }
  EXPECT_EQ(d.openedURLs().size(), opened);
}

TEST_F(DeviceTest, AnAlertIsRecordedShownOnTopAndClosedByATap) {
  auto scene = h.app().newGroup(h.app().stage());
  int behind = 0;
  // Centred at (375, 667) and 750 x 1334 in size, this covers the whole content area from (0, 0),
  // so any tap that gets past the alert lands on it.
  auto underneath = h.app().newRect(scene, 375, 667, 750, 1334);
  underneath->addTouchListener([&](pf::TouchEvent& e) {
    // Adds one for the start of a touch and nothing for its other phases, so one tap counts once.
    behind += e.phase == pf::TouchPhase::Began;
    return true;
  });

  std::vector<int> pressed;
  device().alert("SkelvoHelper", "Animation named: jump is not valid. Pleaese provide a valid animation name", {"OK"},
                 [&](int i) { pressed.push_back(i); });
  ASSERT_EQ(device().alerts().size(), 1u);
  EXPECT_EQ(device().alerts()[0].title, "SkelvoHelper");
  EXPECT_EQ(device().alerts()[0].buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(device().openAlerts(), 1u);
  // Later children are drawn over earlier ones, so the last place in the stage puts the overlay in
  // front.
  EXPECT_EQ(h.app().stage()->children().back(), device().overlay());

  // The game loop goes on, and the panel shows its texts inside it.
  h.advance(100);
  auto panel = h.find("alertPanel");
  auto title = h.find("alertTitle");
  auto message = h.find("alertMessage");
  auto ok = h.find("alertButton");
  ASSERT_TRUE(panel && title && message && ok);
  const pf::Rect p = panel->contentBounds();
  // Title, message and button must each lie wholly inside the panel. The two checks after this
  // loop then require them to stand one below another without touching.
  for (const auto& part : {title, message, ok}) {
    const pf::Rect b = part->contentBounds();
    EXPECT_TRUE(b.xMin >= p.xMin && b.xMax <= p.xMax && b.yMin >= p.yMin && b.yMax <= p.yMax);
  }
  EXPECT_LT(title->contentBounds().yMax, message->contentBounds().yMin);
  EXPECT_LT(message->contentBounds().yMax, ok->contentBounds().yMin);
  // The cast relies on the object named "alertMessage" being a Text; the message is long enough to
  // need more than one line.
  EXPECT_GT(static_cast<pf::Text&>(*message).lines().size(), 1u);  // wrapped

  // A tap on the backdrop is swallowed; a tap on OK closes the box, then calls back.
  h.tapAt(60, 60);
  EXPECT_EQ(behind, 0);
  EXPECT_EQ(device().openAlerts(), 1u);
  EXPECT_TRUE(pressed.empty());
  ASSERT_TRUE(h.tap("alertButton"));
  EXPECT_EQ(pressed, std::vector<int>{0});
  EXPECT_EQ(device().openAlerts(), 0u);
  EXPECT_FALSE(h.find("alertPanel"));
  h.tapAt(60, 60);
  EXPECT_EQ(behind, 1);  // the game hears touches again
}

TEST_F(DeviceTest, AlertsStackAndComeBackToTheFront) {
  std::vector<int> pressed;
  // Adding 10 here and 20 for the second box lets one number name both the box and the button: 21
  // is the second box's button 1, and 10 is the first box's button 0.
  device().alert("First", "one", {"OK"}, [&](int i) { pressed.push_back(10 + i); });
  // This group joins the stage after the overlay and would cover it, so the next alert has to move
  // the overlay back to the end.
  auto later = h.app().newGroup(h.app().stage());  // a group made after the first alert
  h.app().newRect(later, 375, 667, 100, 100);
  device().alert("Second", "two", {"Yes", "No"}, [&](int i) { pressed.push_back(20 + i); });
  EXPECT_EQ(h.app().stage()->children().back(), device().overlay());  // re-fronted
  EXPECT_EQ(device().openAlerts(), 2u);

  // The newest is in front: its second button is the front-most "alertButton" on the right.
  auto front = device().overlay()->children().back();
  // The newest box is the last child of the overlay, and it must be a group for this cast to hold.
  auto& box = static_cast<pf::Group&>(*front);
  std::vector<pf::DisplayPtr> buttons;
  // Buttons in every box share one name, so the search stays within the front box; the order of
  // its children follows the order of the labels, making index 1 "No".
  for (const auto& c : box.children())
    if (c->name == "alertButton") buttons.push_back(c);
  ASSERT_EQ(buttons.size(), 2u);
  const pf::Rect no = buttons[1]->contentBounds();
  // Tapped by position, because the name alone cannot tell "Yes" from "No".
  h.tapAt((no.xMin + no.xMax) / 2, (no.yMin + no.yMax) / 2);
  EXPECT_EQ(pressed, std::vector<int>{21});
  // Only the first box is left now, so the name finds its single button.
  ASSERT_TRUE(h.tap("alertButton"));
  EXPECT_EQ(pressed, (std::vector<int>{21, 10}));
  EXPECT_EQ(device().openAlerts(), 0u);

  // A press that slides off the button and is released elsewhere does not close it.
  device().alert("Third", "", {}, {});
  // An empty list of buttons is replaced by a single "OK", so that the box can still be closed.
  EXPECT_EQ(device().alerts().back().buttons, std::vector<std::string>{"OK"});
  auto ok = h.find("alertButton");
  ASSERT_TRUE(ok);
  const pf::Rect b = ok->contentBounds();
  h.drag((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, 40, 40, 200);
  EXPECT_EQ(device().openAlerts(), 1u);
}

TEST_F(DeviceTest, ScreenshotOfAnAlert) {
  h.app().background = pf::Color::rgb255(60, 90, 60);
  // No callback is passed here; an alert may be shown without one.
  device().alert("SkelvoHelper", "Slot named: hat doesn't exist. Please verity", {"OK"});
  harness::TempDir out("device-shot");
  const auto png = out.path() / "alert.png";
  ASSERT_TRUE(h.screenshot(png));
  // The picture is not compared with a stored one; the size only shows that a file with real
  // content was written.
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
