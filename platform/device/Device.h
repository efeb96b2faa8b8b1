#pragma once
// Device services: locale language, platform name, safe area, the alert box and opening
// a web address in the system browser.
//
// The alert box is an overlay drawn above everything (a group added to the stage on top
// when shown) with its title, message and buttons; it does not block the game loop.
// Each alert is its own group in that overlay, newest in front: a dim backdrop over the whole
// screen that swallows every touch, a rounded washi-cream panel with a dark brown outline,
// the title, the message wrapped to the panel, and a row of buttons. A tap on a button (a
// touch that began on it and ends on it) closes that alert and then calls `onButton`.
// openURL hands http and https addresses to the system browser through SDL (never a shell);
// other schemes are refused and logged. Without `openURLs` (a headless App) it records the
// address and opens nothing. Tests read what was alerted and opened.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/display/DisplayObject.h"

namespace pf {

class Input;
class Renderer;
class TextEngine;

struct SafeArea {
  float left = 0, top = 0, right = 0, bottom = 0;  ///< Insets in content units.
};

struct DeviceOptions {
  std::string locale;                ///< Preferred locale ("ja", "en_US"); empty: ask SDL.
  std::string platform;              ///< "Android", "Linux", ...; empty: ask SDL.
  std::optional<SafeArea> safeArea;  ///< Empty: the platform's (zero on desktop).
  bool openURLs = false;             ///< False: addresses are recorded, never opened.
};

class Device {
 public:
  /// Alerts go on `stage`, their labels measured by `text`, their buttons take the touch
  /// focus through `input` and their backdrop covers what `renderer` shows; refusals go to
  /// `log`. Each of them outlives the device.
  Device(DeviceOptions options, LogSink log, GroupPtr stage, Input& input, TextEngine& text, const Renderer& renderer);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  /// Two-letter language of the preferred locale ("ja", "en"), from the options or SDL.
  std::string localeLanguage() const;
  /// "Android", "Linux", ... from the options or SDL.
  std::string platformName() const;
  /// Safe-area insets in content units (options, else the platform's; zero on desktop).
  SafeArea safeArea() const;

  /// Shows an alert box; `onButton` gets the index of the button pressed (0 for the first).
  void alert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons = {"OK"},
             std::function<void(int)> onButton = {});
  /// Opens an http(s) address in the system browser; false (and a log line) when refused.
  bool openURL(const std::string& url);

  struct AlertRecord {
    std::string title, message;
    std::vector<std::string> buttons;
  };
  const std::vector<AlertRecord>& alerts() const { return alerts_; }
  const std::vector<std::string>& openedURLs() const { return opened_; }
  /// Number of alert boxes currently shown.
  size_t openAlerts() const;
  /// The overlay group that holds the alerts (null before the first alert).
  const GroupPtr& overlay() const { return overlay_; }

  /// Whether `url` is an http or https address that openURL hands on: the scheme (any case),
  /// "://", a host, and no spaces or control characters.
  static bool isWebAddress(std::string_view url);

 private:
  std::shared_ptr<Text> addText(const GroupPtr& parent, const std::string& text, float x, float size, float width);

  DeviceOptions options_;
  LogSink log_;
  GroupPtr stage_;
  TextEngine& text_;
  const Renderer& renderer_;
  std::vector<AlertRecord> alerts_;
  std::vector<std::string> opened_;
  GroupPtr overlay_;
  std::shared_ptr<Input*> inputRef_;  ///< Held weakly by the alerts' listeners: gone with the service.
};

}  // namespace pf
