/*
 * Shows the alerts about saving through the device's alert box, in the language held by globals.
 * Both saving functions call listen() first, so a write that fails later in the store still
 * reaches cannotSave(). The flags in Told, kept per App, limit that to one handler and one alert.
 */
#include "shell/saveAlerts.h"

#include <utility>

#include "toolkit/globals.h"

namespace game::saveAlerts {
namespace {

struct Told {
  bool cannotSave = false;
  bool listening = false;
};

// The index of the pressed button is ignored, as there is only one, and an empty onClose is
// allowed.
void show(pf::App& app, const Text& t, std::function<void()> onClose) {
  app.device().alert(t.title, t.message, {t.button}, [onClose = std::move(onClose)](int) {
    if (onClose) onClose();
  });
}

}  // namespace

Text cannotSaveText(const std::string& language) {
  if (language == "jp")
    return {"ほぞんできません",
            "ゲームのきろくを、この端末（たんまつ）にほぞんできません。買いものはできず、これからすすめたことも"
            "のこりません。あき容量（ようりょう）をたしかめてね。",
            "OK"};
  return {"Progress cannot be saved",
          "The game cannot save to this device, so nothing was bought and what you do from now on will not be "
          "kept. Check that the device has free space.",
          "OK"};
}

Text alreadyRunningText(const std::string& language) {
  if (language == "jp")
    return {
        "ゲームはもう動（うご）いています",
        "このゲームは、同じきろくを使って、もう動いています。そちらで遊（あそ）んでね。こちらでは何もほぞんしません。",
        "OK"};
  return {"The game is already running",
          "The game is already running with the same saved progress. Play on there: this one saves nothing.", "OK"};
}

void cannotSave(pf::App& app) {
  auto& told = app.state<Told>();
  if (told.cannotSave) return;
  // Set before the alert opens, so a failure reported while it is still showing returns above.
  told.cannotSave = true;
  show(app, cannotSaveText(globals(app).language), {});
}

void listen(pf::App& app) {
  auto& told = app.state<Told>();
  // exchange() sets the flag and returns its old value, so repeated saves register the handler
  // only once.
  if (std::exchange(told.listening, true)) return;
  // Called by the store in the App's frame step, which runs only while the App and its states live.
  app.store().onWriteFailed([&app] { cannotSave(app); });
}

bool saveTogether(pf::App& app, const std::vector<hubSave::FileChange>& changes) {
  listen(app);
  if (app.store().wait(hubSave::saveTogether(app.store(), changes))) return true;
  // The store may report this same failure to the handler from listen() too; the flag in Told
  // keeps it to one alert.
  cannotSave(app);
  return false;
}

void queueTogether(pf::App& app, const std::vector<hubSave::FileChange>& changes) {
  listen(app);
  // False here means the save was not even accepted; a write that fails afterwards comes through
  // the handler.
  if (!hubSave::saveTogether(app.store(), changes)) cannotSave(app);
}

void alreadyRunning(pf::App& app, std::function<void()> onClose) {
  show(app, alreadyRunningText(globals(app).language), std::move(onClose));
}

}  // namespace game::saveAlerts
