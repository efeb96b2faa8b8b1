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
// other schemes are refused and logged. A headless App records the address and opens
// nothing. Tests read what was alerted and opened.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/App.h"

namespace pf {

class Device {
 public:
  explicit Device(App& app);
  ~Device();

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
  App& app_;
  std::vector<AlertRecord> alerts_;
  std::vector<std::string> opened_;
  GroupPtr overlay_;
  std::shared_ptr<App*> appRef_;  ///< Held weakly by the alerts' listeners: gone with the service.
};

}  // namespace pf
