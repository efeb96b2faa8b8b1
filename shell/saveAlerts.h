#pragma once
// What the player is told when the save files fail him, in the game's own alert box and in
// the current `language` of globals:
//   cannotSave       a save failed: nothing was bought, and progress is not kept. Said once
//                    in a run however many saves fail after it (each is logged by the store).
//   listen           says cannotSave whenever the store's writer reports a failed write (any
//                    save of the game: the alert comes in the frame step after the failure).
//   saveTogether     saves the files of one change together (hubSave::saveTogether) and waits
//                    for them: a purchase happens only once it is on the disk. When they cannot
//                    be saved (nothing has changed on the disk then), says cannotSave.
//   queueTogether    the same without waiting, for a result that is shown whatever becomes of
//                    its save: what the store reads meanwhile is the new content; a failure
//                    puts the old one back and says cannotSave.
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
void listen(pf::App& app);
/// True when every file was saved.
bool saveTogether(pf::App& app, const std::vector<hubSave::FileChange>& changes);
void queueTogether(pf::App& app, const std::vector<hubSave::FileChange>& changes);
void alreadyRunning(pf::App& app, std::function<void()> onClose = {});

}  // namespace game::saveAlerts
