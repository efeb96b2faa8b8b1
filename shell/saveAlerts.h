#pragma once
// What the player is told when the save files fail him, in the game's own alert box and in
// the current `language` of globals:
//   cannotSave       a save failed: nothing was bought, and progress is not kept. Said once
//                    in a run however many saves fail after it (each is logged by the store).
//   saveTogether     saves the files of one change together (hubSave::saveTogether) and, when
//                    they cannot be saved (nothing has changed on the disk then), says cannotSave.
//   alreadyRunning   another running game holds the documents folder (pf::Store's lock): this
//                    one touches none of its files; `onClose` runs when the alert is closed.

#include <functional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "shell/hubSave.h"

namespace game::saveAlerts {

struct Text {
  std::string title, message, button;
};
/// The texts in a language ("jp" or anything else for English).
Text cannotSaveText(const std::string& language);
Text alreadyRunningText(const std::string& language);

void cannotSave(pf::App& app);
/// True when every file was saved.
bool saveTogether(pf::App& app, const std::vector<hubSave::FileChange>& changes);
void alreadyRunning(pf::App& app, std::function<void()> onClose = {});

}  // namespace game::saveAlerts
