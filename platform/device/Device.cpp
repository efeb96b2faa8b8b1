/*
 * Answers locale, platform and safe-area queries from the options first, builds alert boxes out of
 * display objects, and hands web addresses to the browser. An alert is a group in one shared
 * overlay on the stage. Its button listeners hold the box, the button and the input weakly, so a
 * listener that runs after the device is gone just swallows the touch. Alerts and accepted
 * addresses are also recorded for later reading.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "platform/geom/Content.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace pf {

namespace {

// The alert's look: the game's washi, sumi and vermilion, with dark brown outlines.
const Color kBackdrop{0, 0, 0, 0.45f};
const Color kWashi = Color::rgb255(246, 238, 218);
const Color kBrown = Color::rgb255(74, 44, 24);
const Color kVermilion = Color::rgb255(196, 62, 38);
const Color kWhite{1, 1, 1, 1};
constexpr float kPanelW = 560, kPad = 36, kGap = 24, kButtonH = 84, kRadius = 28, kOutline = 5;
constexpr float kTitleSize = 36, kMessageSize = 28, kButtonTextSize = 30;

/// A rounded rectangle centred on (0, 0), as a convex polygon.
std::vector<Vec2> roundedRect(float w, float h, float r) {
  // The radius is capped at half the shorter side so that the corner centres never cross: a box 40
  // by 84 with radius 28 gets 20.
  r = std::min({r, w / 2, h / 2});
  const float hx = w / 2 - r, hy = h / 2 - r;
  const Vec2 centres[4] = {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};  // clockwise from top right
  constexpr int kSteps = 6;
  std::vector<Vec2> pts;
  for (int c = 0; c < 4; ++c) {
    // Each corner is a quarter turn of seven points. The top right one starts at -90 degrees,
    // which is straight up because y grows downward, so the outline has 28 points in clockwise
    // order.
    const float start = -90.f + 90.f * float(c);
    for (int i = 0; i <= kSteps; ++i) {
      const float a = (start + 90.f * float(i) / kSteps) * 3.14159265f / 180.f;
      pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
    }
  }
  return pts;
}

GroupPtr addGroup(const GroupPtr& parent) {
  auto g = std::make_shared<Group>();
  parent->insert(g);
  return g;
}

std::shared_ptr<PathShape> panelShape(const GroupPtr& parent, float x, float y, float w, float h, Color fill) {
  auto p = std::make_shared<PathShape>(DisplayObject::Kind::Polygon, roundedRect(w, h, kRadius));
  p->x = x;
  p->y = y;
  parent->insert(p);
  p->setFillColor(fill);
  p->setStrokeColor(kBrown);
  p->setStrokeWidth(kOutline);
  return p;
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative char values, hence the cast to unsigned first.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

Device::Device(DeviceOptions options, LogSink log, GroupPtr stage, Input& input, TextEngine& text,
               const Renderer& renderer)
    : options_(std::move(options)),
      log_(orDropped(std::move(log))),
      stage_(std::move(stage)),
      text_(text),
      renderer_(renderer),
      inputRef_(std::make_shared<Input*>(&input)) {}

Device::~Device() {
  // The stage outlives the device, so the overlay has to be taken out here; removing it also
  // removes the alerts inside.
  if (overlay_) overlay_->removeSelf();
}

std::string Device::localeLanguage() const {
  std::string tag = options_.locale;
  if (tag.empty()) {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      // SDL ends its list with an entry whose language is null, so this test also covers a list
      // without entries.
      if (locales[0].language) tag = locales[0].language;
      SDL_free(locales);
    }
  }
  // "ja_JP.UTF-8", "en-US", "ja": the language is what comes before the region.
  const size_t end = tag.find_first_of("_-.@");
  // Without a separator `end` is npos and the whole tag is kept. "en-US" gives "en", and an empty
  // result falls back to "en" below.
  std::string lang = lowerAscii(tag.substr(0, end));
  return lang.empty() ? "en" : lang;
}

std::string Device::platformName() const {
  return options_.platform.empty() ? std::string(SDL_GetPlatform()) : options_.platform;
}

SafeArea Device::safeArea() const { return options_.safeArea.value_or(SafeArea{}); }

void Device::alert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int)> onButton) {
  // An alert without buttons could never be closed: it gets the usual OK.
  const std::vector<std::string> labels = buttons.empty() ? std::vector<std::string>{"OK"} : buttons;
  alerts_.push_back({title, message, labels});

  // A removed group cannot be inserted again, so a removed overlay is replaced by a new one. One
  // that merely has another parent is moved back to the stage.
  if (!overlay_ || overlay_->isRemoved()) {
    overlay_ = addGroup(stage_);
    overlay_->name = "alerts";
  } else if (overlay_->parent() != stage_) {
    stage_->insert(overlay_);
  }
  overlay_->toFront();

  auto box = addGroup(overlay_);
  box->name = "alert";

  const Rect screen = renderer_.viewport().screenInContent();
  auto backdrop = std::make_shared<RectShape>(screen.width(), screen.height());
  backdrop->x = (screen.xMin + screen.xMax) / 2;
  backdrop->y = (screen.yMin + screen.yMax) / 2;
  box->insert(backdrop);
  backdrop->name = "alertBackdrop";
  backdrop->setFillColor(kBackdrop);
  backdrop->addTouchListener([](TouchEvent&) { return true; });  // the game behind hears nothing

  const float cx = kContentW / 2.f, cy = kContentH / 2.f;
  const float inner = kPanelW - 2 * kPad;
  auto titleText = addText(box, title, cx, kTitleSize, inner);
  titleText->name = "alertTitle";
  titleText->setFillColor(kBrown);
  auto messageText = addText(box, message, cx, kMessageSize, inner);
  messageText->name = "alertMessage";
  messageText->setFillColor(kBrown);

  const float titleH = title.empty() ? 0 : titleText->height();
  const float messageH = message.empty() ? 0 : messageText->height();
  // An empty title or message takes neither height nor gap. A title 40 high and a message 60 high
  // give 36 + 40 + 24 + 60 + 24 + 84 + 36 = 304; with both empty it is 156.
  const float panelH = kPad + titleH + (titleH > 0 ? kGap : 0) + messageH + (messageH > 0 ? kGap : 0) + kButtonH + kPad;
  const float top = cy - panelH / 2;
  auto panel = panelShape(box, cx, cy, kPanelW, panelH, kWashi);
  panel->name = "alertPanel";
  // The panel could only be made once the texts were measured, so it was inserted in front of
  // them. It goes to the back first and the backdrop after it, which leaves the backdrop behind
  // the panel.
  panel->toBack();
  backdrop->toBack();
  titleText->y = top + kPad + titleH / 2;
  messageText->y = top + kPad + titleH + (titleH > 0 ? kGap : 0) + messageH / 2;

  // One shared completion: the first button tapped closes the box; later taps find it gone.
  auto done = std::make_shared<std::function<void(int)>>(std::move(onButton));
  std::weak_ptr<Group> weakBox = box;
  const float buttonY = top + panelH - kPad - kButtonH / 2;
  // The buttons share the inner width of 560 - 72 = 488 equally: two of them get slots of 244,
  // centred 122 to either side of the middle, and are drawn 228 wide.
  const float slot = inner / float(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    auto button = addGroup(box);
    button->name = "alertButton";
    button->x = cx - inner / 2 + slot * (float(i) + 0.5f);
    button->y = buttonY;
    panelShape(button, 0, 0, slot - 16, kButtonH, kVermilion);
    auto label = addText(button, labels[i], 0, kButtonTextSize, slot - 32);
    label->setFillColor(kWhite);

    std::weak_ptr<Group> weakButton = button;
    // Touches that began on this button and have not ended, so one that slides on from elsewhere
    // cannot press it. The set is shared because dispatchTouch runs a copy of the listeners, and
    // each copy must see the same touches.
    auto pressed = std::make_shared<std::set<int64_t>>();
    std::weak_ptr<Input*> weakInput = inputRef_;
    button->addTouchListener([weakBox, weakButton, pressed, done, weakInput, index = int(i)](TouchEvent& e) {
      auto b = weakButton.lock();
      auto input = weakInput.lock();
      if (!b || !input) return true;
      switch (e.phase) {
        case TouchPhase::Began:
          pressed->insert(e.id);
          (*input)->setFocus(b, e.id);
          break;
        case TouchPhase::Moved:
          break;
        case TouchPhase::Cancelled:
          pressed->erase(e.id);
          break;
        case TouchPhase::Ended: {
          const bool wasPressed = pressed->erase(e.id) > 0;
          const bool inside = b->contentBounds().contains({e.x, e.y});
          auto alertBox = weakBox.lock();
          // With two fingers on two buttons, the first to lift removes the box; the second must
          // not complete the alert again.
          if (wasPressed && inside && alertBox && !alertBox->isRemoved()) {
            // The box goes before the callback runs, so a callback that opens another alert or
            // counts the open ones finds this one closed.
            alertBox->removeSelf();
            if (*done) (*done)(index);
          }
          break;
        }
      }
      return true;
    });
  }
}

std::shared_ptr<Text> Device::addText(const GroupPtr& parent, const std::string& text, float x, float size,
                                      float width) {
  auto t = std::make_shared<Text>();
  t->engine = &text_;
  t->setText(text);
  t->setFontSize(size);
  t->setWrapWidth(width);
  t->setAlign(TextAlign::Center);
  t->x = x;
  parent->insert(t);
  return t;
}

size_t Device::openAlerts() const {
  if (!overlay_ || overlay_->isRemoved()) return 0;
  return static_cast<size_t>(std::count_if(overlay_->children().begin(), overlay_->children().end(),
                                           [](const DisplayPtr& c) { return !c->isRemoved(); }));
}

bool Device::isWebAddress(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos) return false;
  const std::string scheme = lowerAscii(url.substr(0, sep));
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = url.substr(sep + 3);
  const size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view host = rest.substr(0, hostEnd);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool Device::openURL(const std::string& url) {
  if (!isWebAddress(url)) {
    std::string shown;
    // Control characters become question marks so that a refused address stays on one log line.
    for (unsigned char c : url) shown += (c < 0x20 || c == 0x7F) ? '?' : char(c);
    log_("Device: openURL refused \"" + shown + "\": only http and https addresses are opened");
    return false;
  }
  // Recorded before the attempt, so the list also holds addresses that SDL then fails to open.
  opened_.push_back(url);
  if (!options_.openURLs) return true;  // tests and tools never start a browser
  if (SDL_OpenURL(url.c_str()) != 0) {
    log_("Device: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace pf
