/*
 * Builds the label that stands in for a text placeholder, and holds the text helpers it uses.
 * newText reads the placeholder's properties, cuts the text if asked, creates the label and stores
 * it in myText before setColor, which needs it there.
 */
#include "toolkit/pluginText.h"

#include <algorithm>

#include "platform/utf8/Utf8.h"
#include "toolkit/resourceFiles.h"
#include "toolkit/screenBuild.h"

namespace game::plugins {

std::string truncateText(std::string_view text, int64_t n) {
  // A negative n would turn into a huge size_t below and nothing would be cut.
  if (n < 0) n = 0;
  if (pf::utf8::len(text) <= static_cast<size_t>(n)) return std::string(text);
  return pf::utf8::sub(text, 1, n) + "…";
}

pf::TextAlign alignment(std::string_view value) {
  if (value == "left") return pf::TextAlign::Left;
  if (value == "right") return pf::TextAlign::Right;
  return pf::TextAlign::Center;
}

void requirePluginObject(const MapObjectPtr& obj) {
  if (!obj) throw ResourceFault("ERROR: Expected display object");
}

MapObjectPtr newText(pf::App& app, const MapObjectPtr& obj) {
  requirePluginObject(obj);
  pf::DisplayObject& d = obj->display();
  d.alpha = 0;

  const float size = static_cast<float>(d.numberProperty("fsize", 36));
  const float w = d.width();
  std::string text = d.stringProperty("text", kNoText);
  // Without the property, truncate stays empty and turncateFN leaves the label alone.
  if (d.hasProperty("truncate")) {
    const double n = d.numberProperty("truncate", 0);
    // The cap keeps the conversion to int64_t in range for huge values.
    obj->truncate = n > 0 ? static_cast<int64_t>(std::min(n, 1e9)) : 0;
    text = truncateText(text, *obj->truncate);
  }
  // For fsize 36 and width 200 this draws at 72 in a box of 400, which the scale below halves.
  auto label = app.newText(d.parent(), text, d.x, d.y, 2 * size, 2 * w, alignment(d.stringProperty("align", "center")),
                           std::string(res::kLabelFont));
  label->xScale = label->yScale = 0.5f;
  label->anchorY = d.anchorY;
  obj->myText = label;
  obj->setColor(d.stringProperty("col", "black"));
  return obj;
}

}  // namespace game::plugins
