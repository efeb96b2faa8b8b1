// The four rooms with all their furniture bought, through the real game on the built
// resources: a tap at the centre of each piece's visible body (the middle of its drawn
// pixels, wherever its box overlaps another's) reaches that piece, which explains itself.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "shell/hubState.h"
#include "tests/flows/flowGame.h"

namespace {

using flows::Game;
using nlohmann::json;

const json kRoomFiles[] = {
    {"tatami1", "tatami2", "zabuton", "table", "bonsai", "portrait", "kakejiku"},
    {"tatami", "karaori", "sugatami", "kendai", "tansu", "tana"},
    {"tatami", "wig", "byobu", "fan", "mirror", "costume"},
    {"tatami", "tana", "puppet1", "puppet2", "kendai", "shamisen"},
};

/// The centre of the pixels a picture draws (at least half opaque), in content units: their
/// mean, or, when that falls between its parts (a bonsai's branches), the drawn pixel
/// nearest to it.
pf::Vec2 centreOfBody(const pf::Image& img) {
  const pf::Texture& tex = *img.texture;
  const pf::Rect b = img.localBounds();
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x)
      if (tex.alphaAt(x, y) >= 128) {
        sx += x + 0.5;
        sy += y + 0.5;
        ++n;
      }
  if (n == 0) return img.localToContent({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
  double mx = sx / n, my = sy / n, best = 1e18;
  int bx = 0, by = 0;
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x)
      if (tex.alphaAt(x, y) >= 200) {
        const double d = (x + 0.5 - mx) * (x + 0.5 - mx) + (y + 0.5 - my) * (y + 0.5 - my);
        if (d < best) best = d, bx = x, by = y;
      }
  return img.localToContent({b.xMin + (static_cast<float>(bx) + 0.5f) / static_cast<float>(tex.width()) * b.width(),
                             b.yMin + (static_cast<float>(by) + 0.5f) / static_cast<float>(tex.height()) * b.height()});
}

/// The first object a touch at `p` is delivered to that listens for touches.
pf::DisplayPtr firstListenerAt(pf::App& app, pf::Vec2 p) {
  for (const auto& o : app.input().hitList(p))
    if (o->hasTouchListeners()) return o;
  return nullptr;
}

TEST(FurnitureFlow, ATapOnEachPiecesVisibleBodyReachesThatPiece) {
  harness::TempDir docs{"furniture-docs"};
  for (size_t i = 0; i < 4; ++i)
    std::ofstream(docs.path() / ("room" + std::to_string(i + 1) + ".json")) << kRoomFiles[i];
  harness::Options o;
  o.documentsDir = docs.path();
  Game g(o, &flows::kIntroDone);
  g.h.advance(9000);
  ASSERT_TRUE(g.h.tap("room"));
  g.h.advance(800);
  auto& hub = game::hub(g.app());
  for (const game::Room room : game::kRooms) {
    SCOPED_TRACE(game::roomId(room));
    if (room != game::Room::Home) {
      ASSERT_TRUE(g.h.tap(game::roomId(room)));
      g.h.advance(1700);
    }
    ASSERT_EQ(hub.rooms.shown, room);
    int explained = 0;
    for (const auto& [name, piece] : hub.rooms[room].furniture) {
      if (name.rfind("tatami", 0) == 0) continue;  // the mats explain nothing
      SCOPED_TRACE(name);
      auto* img = dynamic_cast<pf::Image*>(&piece->display());
      ASSERT_TRUE(img && img->texture);
      ASSERT_EQ(img->alpha, 1) << "bought, so shown";
      const pf::Vec2 p = centreOfBody(*img);
      EXPECT_EQ(firstListenerAt(g.app(), p).get(), img) << "at " << p.x << ", " << p.y;
      // and the tap there explains this piece
      g.h.tapAt(p.x, p.y);
      g.h.advance(1100);
      ASSERT_TRUE(hub.talk.lines->myText);
      EXPECT_EQ(hub.talk.lines->myText->text(), img->stringProperty("texten"));
      for (int line = 0; line < 3 && hub.talk.balloon->display().alpha > 0; ++line) {
        g.h.advance(500);
        ASSERT_TRUE(g.h.tap("balloon"));
      }
      g.h.advance(500);
      EXPECT_EQ(hub.talk.balloon->display().alpha, 0);
      ++explained;
    }
    EXPECT_GE(explained, 5);
  }
}

}  // namespace
