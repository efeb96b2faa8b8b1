/*
 * Paints the figure's pictures from small per-pixel functions, trims and packs them onto one page,
 * and writes that page with an atlas and skeleton JSON that describe it. Both the page and the
 * atlas text are made from the same packed list, so their coordinates agree. The JSON is built
 * separately and meets the art only through names and untrimmed sizes, so a renamed or resized
 * picture must be changed in both places. Packed entries point into the art list, which therefore
 * has to outlive them.
 */
#include "tests/platform/skeleton/TestFigure.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

namespace skeleton_fixture {

namespace {

using Json = nlohmann::ordered_json;
using Paint = std::function<uint32_t(float x, float y)>;  // ARGB at a pixel centre, upright image

constexpr uint32_t kOutline = 0xFF4A2E1E;
// The drawing tests compare screen pixels with their own copies of the skin, red, trousers, shoe
// and black hair colours, so a change here has to be made there too.
constexpr uint32_t kSkin = 0xFFF5D0A9;
constexpr uint32_t kRed = 0xFFD8432E;
constexpr uint32_t kBlue = 0xFF3B5BA5;
constexpr uint32_t kTrousers = 0xFF3A3A48;
constexpr uint32_t kShoe = 0xFF221A14;
constexpr uint32_t kHairBlack = 0xFF2B2522;
constexpr uint32_t kHairAuburn = 0xFFB8542A;
constexpr uint32_t kMouth = 0xFF7A2222;
constexpr uint32_t kGold = 0xFFE0A020;
constexpr uint32_t kGlow = 0x00FFE078;    // its alpha fades with the distance from the centre
constexpr uint32_t kShadow = 0xFF808080;  // half of what is under it, multiplied
constexpr uint32_t kShine = 0x99FFFFFF;

bool inEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

// Clamps the point into the rectangle shrunk by r and asks whether it lies within r of the result,
// which rounds just the corners. Neither side may be shorter than 2 * r, because std::clamp needs
// its lower bound not to exceed the upper.
bool inRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

/// A filled ellipse with a 2-pixel outline.
uint32_t ellipse(float x, float y, float cx, float cy, float rx, float ry, uint32_t fill) {
  if (!inEllipse(x, y, cx, cy, rx, ry)) return 0;
  return inEllipse(x, y, cx, cy, rx - 2, ry - 2) ? fill : kOutline;
}

// Keeps 1 pixel clear on each side of the w by h canvas, which trim() later strips. The inner
// shape is inset by 2 more with a radius smaller by 2, so both corners share a centre and the
// outline keeps its width round the bend.
uint32_t roundRect(float x, float y, float w, float h, float r, uint32_t fill) {
  if (!inRoundRect(x, y, 1, 1, w - 1, h - 1, r)) return 0;
  return inRoundRect(x, y, 3, 3, w - 3, h - 3, std::max(0.f, r - 2)) ? fill : kOutline;
}

// One picture before packing. The size is the untrimmed canvas, which the atlas reports as the
// original size; `rotate` affects only how the picture is stored on the page.
struct Art {
  std::string name;
  int w, h;
  bool rotate;
  Paint paint;
};

// The order of the list is the order of packing. Each name has to match an attachment name or path
// in figureJson().
std::vector<Art> figureArt() {
  std::vector<Art> art;
  art.push_back({"head", 64, 64, false, [](float x, float y) -> uint32_t {
                   // The first shape hit wins, so eyes and cheeks are tested before the face that
                   // lies behind them.
                   if (inEllipse(x, y, 22, 36, 3.5f, 5) || inEllipse(x, y, 42, 36, 3.5f, 5)) return 0xFF1E1410;
                   if (inEllipse(x, y, 16, 46, 5, 3) || inEllipse(x, y, 48, 46, 5, 3)) return 0xFFF0A0A0;
                   return ellipse(x, y, 32, 32, 30, 30, kSkin);
                 }});
  auto body = [](uint32_t cloth) {
    return [cloth](float x, float y) -> uint32_t {
      const uint32_t c = roundRect(x, y, 56, 64, 14, cloth);
      // Comparing with the cloth colour keeps the sash off the outline and the transparent
      // corners. Pixel centres 40.5 to 45.5 pass, a band of 6 rows.
      if (c == cloth && y > 40 && y < 46) return kGold;  // the sash
      return c;
    };
  };
  art.push_back({"body-red", 56, 64, false, body(kRed)});
  art.push_back({"body-blue", 56, 64, false, body(kBlue)});
  art.push_back({"arm", 14, 44, false, [](float x, float y) { return roundRect(x, y, 14, 44, 6, kSkin); }});
  art.push_back({"leg", 18, 64, true, [](float x, float y) -> uint32_t {
                   const uint32_t c = roundRect(x, y, 18, 64, 7, kTrousers);
                   return c == kTrousers && y > 52 ? kShoe : c;
                 }});
  art.push_back({"hair1", 72, 40, false, [](float x, float y) -> uint32_t {
                   if (!inEllipse(x, y, 36, 40, 35, 38)) return 0;
                   // The lower edge of the hair swings between y 28 and 37, since the sine term
                   // adds 0 to 9.
                   if (y > 28 + 9 * std::fabs(std::sin(x * 0.35f))) return 0;  // spiky fringe
                   return kHairBlack;
                 }});
  art.push_back({"hair2", 72, 48, false, [](float x, float y) -> uint32_t {
                   if (!inEllipse(x, y, 36, 26, 33, 24)) return 0;
                   if (y > 24 && x > 16 && x < 56) return 0;  // the face shows through
                   return inEllipse(x, y, 36, 26, 31, 22) ? kHairAuburn : kOutline;
                 }});
  art.push_back({"mouth-closed", 16, 6, false, [](float x, float y) { return roundRect(x, y, 16, 6, 2, kMouth); }});
  art.push_back({"mouth-open", 14, 10, false, [](float x, float y) -> uint32_t {
                   if (inEllipse(x, y, 7, 7, 3, 2)) return 0xFFE06070;
                   return inEllipse(x, y, 7, 5, 6, 4.5f) ? kMouth : 0;
                 }});
  art.push_back({"ribbon", 10, 16, false, [](float x, float y) { return ellipse(x, y, 5, 8, 5, 8, kRed); }});
  // The lights: a warm halo fading out from its centre (soft enough to be drawn at twice its
  // size), a grey shadow, a pale disc.
  art.push_back({"glow", 80, 80, false, [](float x, float y) -> uint32_t {
                   const float d = std::hypot(x - 40, y - 40) / 39;
                   if (d >= 1) return 0;
                   // Squaring makes the halo fall off quickly at first and softly at the rim: half
                   // way out, 255 * 0.25 rounds to an alpha of 64. kGlow has a zero alpha byte, so
                   // this value can simply be or-ed in.
                   const auto a = static_cast<uint32_t>(std::lround(255 * (1 - d) * (1 - d)));
                   return (a << 24) | kGlow;
                 }});
  art.push_back(
      {"shadow", 80, 20, false, [](float x, float y) { return inEllipse(x, y, 40, 10, 40, 10) ? kShadow : 0u; }});
  art.push_back(
      {"shine", 40, 40, false, [](float x, float y) { return inEllipse(x, y, 20, 20, 20, 20) ? kShine : 0u; }});
  return art;
}

// A trimmed picture and its place. `art` is a borrowed pointer; the position stays 0, 0 until
// pack() sets it, and the size stays upright even when the picture is stored turned.
struct Packed {
  const Art* art;
  int x, y;                      // on the page
  int w, h;                      // trimmed, upright
  int offX, offY;                // from the left and from the bottom of the original
  std::vector<uint32_t> pixels;  // trimmed, upright, row by row
};

// Paints the whole canvas, then keeps the smallest box holding every pixel with a non-zero alpha.
// The art needs at least one such pixel; without it the box stays inside out and the size comes
// out negative.
Packed trim(const Art& a) {
  std::vector<uint32_t> full(static_cast<size_t>(a.w * a.h));
  int x0 = a.w, y0 = a.h, x1 = -1, y1 = -1;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      // Sampling at pixel centres keeps shapes symmetric: a 64-wide canvas is sampled from 0.5 to
      // 63.5, evenly about 32.
      const uint32_t c = a.paint(float(x) + 0.5f, float(y) + 0.5f);
      full[static_cast<size_t>(y * a.w + x)] = c;
      if (c >> 24) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
  // Image rows count downwards but the atlas offset counts from the bottom. The lowest visible row
  // of hair1 is 36 on a canvas 40 high, so offY is 40 - 1 - 36 = 3.
  Packed p{&a, 0, 0, x1 - x0 + 1, y1 - y0 + 1, x0, a.h - 1 - y1, {}};
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) p.pixels.push_back(full[static_cast<size_t>(y * a.w + x)]);
  return p;
}

constexpr int kPage = 256;

// Fills rows from left to right in list order, with 2 pixels between pictures and at the page
// edge. Only the width is checked here, so the art as a whole has to fit the page height.
std::vector<Packed> pack(const std::vector<Art>& art) {
  std::vector<Packed> out;
  int x = 2, y = 2, rowH = 0;
  for (const Art& a : art) {
    Packed p = trim(a);
    // A turned picture swaps its sides on the page. The leg, trimmed to 16 by 62, takes 62 by 16:
    // placed at x 190 it needs 190 + 62 + 2 = 254 and still fits, and hair1 then starts the next
    // row at y 2 + 62 + 2 = 66.
    const int pw = a.rotate ? p.h : p.w, ph = a.rotate ? p.w : p.h;
    if (x + pw + 2 > kPage) {
      x = 2;
      y += rowH + 2;
      rowH = 0;
    }
    p.x = x;
    p.y = y;
    x += pw + 2;
    rowH = std::max(rowH, ph);
    out.push_back(std::move(p));
  }
  return out;
}

void writePage(const std::filesystem::path& png, const std::vector<Packed>& packed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPage, kPage, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0);
  auto* px = static_cast<uint32_t*>(s->pixels);
  // The pitch is in bytes and may include row padding, so rows are stepped by it and not by the
  // page width.
  const int pitch = s->pitch / 4;
  for (const Packed& p : packed)
    for (int j = 0; j < p.h; ++j)
      for (int i = 0; i < p.w; ++i) {
        const uint32_t c = p.pixels[static_cast<size_t>(j * p.w + i)];
        // Stored turned 90 degrees counter-clockwise: the upright top edge becomes the left column.
        const int x = p.art->rotate ? p.x + j : p.x + i;
        // With the leg at 190, 2 and 16 wide, its upright top left pixel lands at 190, 17 and its
        // top right one at 190, 2.
        const int y = p.art->rotate ? p.y + (p.w - 1 - i) : p.y + j;
        px[y * pitch + x] = c;
      }
  IMG_SavePNG(s, png.string().c_str());
  SDL_FreeSurface(s);
}

// Describes the same packing in either atlas layout. Sizes are written upright in both, so the leg
// reads 16, 62 although it covers 62 by 16 on the page; the rotate entry tells the reader to swap
// them.
std::string atlasText(const std::vector<Packed>& packed, AtlasLayout layout) {
  std::string t;
  auto line = [&](const std::string& s) { t += s + "\n"; };
  auto pair = [](int a, int b) { return std::to_string(a) + ", " + std::to_string(b); };
  if (layout == AtlasLayout::Older) {
    line("");
    line("figure.png");
    line("size: " + pair(kPage, kPage));
    line("format: RGBA8888");
    line("filter: Linear,Linear");
    line("repeat: none");
    for (const Packed& p : packed) {
      line(p.art->name);
      line(std::string("  rotate: ") + (p.art->rotate ? "true" : "false"));
      line("  xy: " + pair(p.x, p.y));
      line("  size: " + pair(p.w, p.h));
      line("  orig: " + pair(p.art->w, p.art->h));
      line("  offset: " + pair(p.offX, p.offY));
      line("  index: -1");
    }
  } else {
    line("figure.png");
    line("\tsize: " + pair(kPage, kPage));
    line("\tfilter: Linear, Linear");
    line("\tpma: false");
    for (const Packed& p : packed) {
      line(p.art->name);
      line("\tbounds: " + pair(p.x, p.y) + ", " + pair(p.w, p.h));
      // Offsets are written only when trimming removed something. The shadow fills its 80 by 20
      // canvas, so it gets no such line and the reader must take the bounds as the original size.
      if (p.offX || p.offY || p.w != p.art->w || p.h != p.art->h)
        line("\toffsets: " + pair(p.offX, p.offY) + ", " + pair(p.art->w, p.art->h));
      if (p.art->rotate) line("\trotate: 90");
    }
  }
  return t;
}

// Leaves out a time of 0, so the reader has to treat a missing time as 0.
Json key(float time) {
  Json k = Json::object();
  if (time != 0) k["time"] = time;
  return k;
}

Json rotateKey(float time, float angle) {
  Json k = key(time);
  k["angle"] = angle;
  return k;
}

Json xyKey(float time, float x, float y) {
  Json k = key(time);
  k["x"] = x;
  k["y"] = y;
  return k;
}

// An attachment placed by its centre, relative to its bone. `path` names the atlas region when
// that differs from the attachment's own name, as with "body" and "body-red".
Json region(float x, float y, int w, int h, const char* path = nullptr) {
  Json a = Json::object();
  if (path) a["path"] = path;
  a["x"] = x;
  a["y"] = y;
  a["width"] = w;
  a["height"] = h;
  return a;
}

}  // namespace

Json figureJson(int ribbonBones, bool lights) {
  Json j;
  j["skeleton"] = {{"hash", "figure"}, {"spine", "3.8.99"},     {"x", -40},   {"y", 0}, {"width", 80},
                   {"height", 200},    {"images", "./images/"}, {"audio", ""}};
  // Zero values are left out, so the reader's defaults are what place such a bone.
  auto bone = [](const char* name, const char* parent, float x, float y, float length = 0) {
    Json b = {{"name", name}};
    if (parent) b["parent"] = parent;
    if (length) b["length"] = length;
    if (x) b["x"] = x;
    if (y) b["y"] = y;
    return b;
  };
  Json bones =
      Json::array({Json{{"name", "root"}}, bone("hip", "root", 0, 64), bone("torso", "hip", 0, 0, 60),
                   bone("head", "torso", 0, 62, 60), bone("armL", "torso", -30, 54, 40),
                   bone("armR", "torso", 30, 54, 40), bone("legL", "hip", -11, 0, 60), bone("legR", "hip", 11, 0, 60)});
  // Each link hangs on the one before, so parents precede children in the list. Links after the
  // first sit 10 along their parent, which is its length, and so join end to end.
  for (int i = 0; i < ribbonBones; ++i) {
    const std::string name = "ribbon" + std::to_string(i);
    const std::string parent = i == 0 ? "head" : "ribbon" + std::to_string(i - 1);
    Json b = {{"name", name}, {"parent", parent}, {"length", 10}, {"x", i == 0 ? 24 : 10}, {"y", i == 0 ? 40 : 0}};
    if (i == 0) b["rotation"] = -30;
    bones.push_back(b);
  }
  j["bones"] = bones;

  auto slot = [](const char* name, const char* boneName, const char* attachment) {
    Json s = {{"name", name}, {"bone", boneName}};
    if (attachment) s["attachment"] = attachment;
    return s;
  };
  // List order is draw order, back to front, which is why the shadow is later inserted at the
  // front and the glow appended last.
  Json slots = Json::array({slot("legL", "legL", "leg"), slot("legR", "legR", "leg"), slot("armL", "armL", "arm"),
                            slot("body", "torso", "body"), slot("armR", "armR", "arm"), slot("head", "head", "head"),
                            slot("hair", "head", "hair1"), slot("mouth", "head", "mouth-closed")});
  for (int i = 0; i < ribbonBones; ++i) {
    const std::string name = "ribbon" + std::to_string(i);
    slots.push_back({{"name", name}, {"bone", name}, {"attachment", "ribbon"}});
  }
  if (lights) {
    Json shadow = slot("shadow", "root", "shadow");
    shadow["blend"] = "multiply";
    slots.insert(slots.begin(), shadow);
    Json shine = slot("shine", "torso", "shine");
    shine["blend"] = "screen";
    slots.push_back(shine);
    Json glow = slot("glow", "head", "glow");
    glow["blend"] = "additive";
    slots.push_back(glow);
  }
  j["slots"] = slots;

  Json def = Json::object();
  // Centred 30 below the hip and 64 tall, the leg reaches from 2 above the hip bone to 62 below
  // it; with the hip at 64, it ends 2 units above the root.
  def["legL"]["leg"] = region(0, -30, 18, 64);
  def["legR"]["leg"] = region(0, -30, 18, 64);
  def["armL"]["arm"] = region(0, -20, 14, 44);
  def["armR"]["arm"] = region(0, -20, 14, 44);
  def["head"]["head"] = region(0, 28, 64, 64);
  def["hair"]["hair1"] = region(0, 48, 72, 40);
  def["hair"]["hair2"] = region(0, 40, 72, 48);
  def["mouth"]["mouth-closed"] = region(0, 12, 16, 6);
  def["mouth"]["mouth-open"] = region(0, 12, 14, 10);
  // A bounding box carries vertices and no image, so this name needs no picture in the atlas.
  def["mouth"]["mouth-hitbox"] = {{"type", "boundingbox"}, {"vertexCount", 3}, {"vertices", {0, 0, 1, 0, 0, 1}}};
  for (int i = 0; i < ribbonBones; ++i) def["ribbon" + std::to_string(i)]["ribbon"] = region(5, 0, 10, 16);
  if (lights) {
    def["shadow"]["shadow"] = region(0, 0, 80, 20);
    def["shine"]["shine"] = region(0, 30, 40, 40);
    def["glow"]["glow"] = region(0, 30, 160, 160);
  }
  // The default skin has no "body", so the body slot stays empty until the red or blue skin is
  // set.
  Json red = Json::object(), blue = Json::object();
  red["body"]["body"] = region(0, 30, 56, 64, "body-red");
  blue["body"]["body"] = region(0, 30, 56, 64, "body-blue");
  j["skins"] = Json::array({{{"name", "default"}, {"attachments", def}},
                            {{"name", "red"}, {"attachments", red}},
                            {{"name", "blue"}, {"attachments", blue}}});

  j["events"] = {{"step", {{"int", 3}, {"float", 0.5}, {"string", "left"}}},
                 {"ki", Json::object()},
                 {"tsu", Json::object()},
                 {"end", Json::object()}};

  Json anims = Json::object();
  {
    Json idle;
    Json bob = xyKey(0.5f, 0, -3);
    // The curve shapes the stretch after this key, from 0.5 to 1. The other two control values are
    // left out, so the reader has to fill in its defaults.
    bob["curve"] = 0.25;
    bob["c3"] = 0.75;
    idle["bones"]["hip"]["translate"] = Json::array({xyKey(0, 0, 0), bob, xyKey(1, 0, 0)});
    idle["bones"]["head"]["rotate"] = Json::array({rotateKey(0, 0), rotateKey(0.5f, 4), rotateKey(1, 0)});
    anims["idle"] = idle;
  }
  {
    Json walk;
    // The first and last keys are equal, so the loop has no jump. Between 0 and 0.4 the angle runs
    // evenly from a to -a and is 0 at 0.2, the upright pose the drawing tests sample.
    auto swing = [](float a) { return Json::array({rotateKey(0, a), rotateKey(0.4f, -a), rotateKey(0.8f, a)}); };
    walk["bones"]["legL"]["rotate"] = swing(25);
    walk["bones"]["legR"]["rotate"] = swing(-25);
    walk["bones"]["armL"]["rotate"] = swing(-20);
    walk["bones"]["armR"]["rotate"] = swing(20);
    // The hip rises twice a cycle, at 0.2 and 0.6, when the legs pass the vertical; at those times
    // it stands at 64 + 4 = 68.
    walk["bones"]["hip"]["translate"] =
        Json::array({xyKey(0, 0, 0), xyKey(0.2f, 0, 4), xyKey(0.4f, 0, 0), xyKey(0.6f, 0, 4), xyKey(0.8f, 0, 0)});
    // Each link turns relative to its parent, so the swing adds up along the chain: 12, 24, 36
    // degrees from the head down at time 0.
    for (int i = 0; i < ribbonBones; ++i) walk["bones"]["ribbon" + std::to_string(i)]["rotate"] = swing(12);
    anims["walk"] = walk;
  }
  {
    Json talk;
    auto mouth = [](float t, const char* name) {
      Json k = key(t);
      k["name"] = name;
      return k;
    };
    talk["slots"]["mouth"]["attachment"] = Json::array(
        {mouth(0, "mouth-open"), mouth(0.1f, "mouth-closed"), mouth(0.2f, "mouth-open"), mouth(0.3f, "mouth-closed")});
    anims["talk"] = talk;
  }
  {
    Json beat;
    Json scale0 = xyKey(0, 1, 1);
    // Stepped holds the scale at 1, 1 until 0.5, where it jumps to 1.2, 0.8 without blending.
    scale0["curve"] = "stepped";
    beat["bones"]["torso"]["scale"] = Json::array({scale0, xyKey(0.5f, 1.2f, 0.8f)});
    beat["bones"]["torso"]["shear"] = Json::array({xyKey(0, 0, 0), xyKey(1, 10, 0)});
    Json c0 = key(0), c1 = key(1);
    c0["color"] = "ffffffff";
    // Colours are written as RRGGBBAA: the body goes from opaque white to red at about half alpha.
    c1["color"] = "ff000080";
    beat["slots"]["body"]["color"] = Json::array({c0, c1});
    Json h0 = key(0.5f), h1 = key(0.75f);
    h0["name"] = "hair2";
    // A null name empties the slot. The hair shows its setup picture until 0.5, hair2 until 0.75,
    // then nothing.
    h1["name"] = nullptr;
    beat["slots"]["hair"]["attachment"] = Json::array({h0, h1});
    Json d0 = key(0.5f);
    // Moves armL two places towards the front, past body and armR: legL, legR, body, armR, armL.
    d0["offsets"] = Json::array({{{"slot", "armL"}, {"offset", 2}}});
    beat["drawOrder"] = Json::array({d0});
    auto ev = [](float t, const char* name) {
      Json k = key(t);
      k["name"] = name;
      return k;
    };
    Json step = ev(0, "step");
    // Overrides only the int; the float and string of this key come from the event's defaults
    // above.
    step["int"] = 7;
    beat["events"] = Json::array({step, ev(0.25f, "ki"), ev(0.5f, "tsu"), ev(1, "end")});
    anims["beat"] = beat;
  }
  j["animations"] = anims;
  return j;
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps the newlines as written on every platform. The stream is a temporary, so the
  // file is closed before the function returns.
  std::ofstream(file, std::ios::binary) << text;
}

std::shared_ptr<const pf::skeleton::Atlas> figureAtlas() {
  // The art list is a temporary that lives until the end of this statement, long enough for the
  // pointers that pack() makes into it.
  auto a = pf::skeleton::parseAtlas(atlasText(pack(figureArt()), AtlasLayout::Older), "skeleton.atlas");
  EXPECT_TRUE(a) << a.error();
  // A failed parse marks the test as failed but still returns an empty atlas, so callers never get
  // null here; readSkeleton() does return null on failure.
  return a ? std::make_shared<pf::skeleton::Atlas>(std::move(a.value())) : std::make_shared<pf::skeleton::Atlas>();
}

std::shared_ptr<const pf::skeleton::SkeletonData> readSkeleton(const Json& json,
                                                               std::shared_ptr<const pf::skeleton::Atlas> atlas,
                                                               const std::string& fileName) {
  auto r = pf::skeleton::readSkeletonData(json.dump(), std::move(atlas), 1, fileName);
  EXPECT_TRUE(r) << r.error();
  return r ? r.value() : nullptr;
}

void writeFigure(const std::filesystem::path& resourceDir, const FigureOptions& options) {
  const std::filesystem::path dir = resourceDir / options.folder;
  std::filesystem::create_directories(dir);
  // Kept in a named variable because the packed entries point into it until both the page and the
  // atlas are written.
  const std::vector<Art> art = figureArt();
  const std::vector<Packed> packed = pack(art);
  // The folder must exist by now, as saving the image does not create it. The file name has to
  // match the page name in atlasText().
  writePage(dir / "figure.png", packed);
  writeText(dir / "skeleton.atlas", atlasText(packed, options.layout));
  writeText(dir / "skeleton.json", figureJson(options.ribbonBones, options.lights).dump(1));
}

}  // namespace skeleton_fixture
