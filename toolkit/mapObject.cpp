/*
 * Edits a map object's label in place; each method does nothing while there is no label.
 */
#include "toolkit/mapObject.h"

#include "toolkit/pluginColors.h"
#include "toolkit/pluginText.h"

namespace game {

void MapObject::setColor(std::string_view paletteName) {
  if (myText) colors::setColor(*myText, paletteName);
}

void MapObject::moveText(float dy, float dx) {
  if (!myText) return;
  myText->y += dy;
  myText->x += dx;
}

void MapObject::turncateFN() {
  // Cutting again is stable: with a limit of 5, "HELLO…" has 6 characters and comes out as
  // "HELLO…" again.
  if (myText && truncate) myText->setText(plugins::truncateText(myText->text(), *truncate));
}

}  // namespace game
