// contactsheet: draws the shared characters as the game draws them, to look at.
//
//   contactsheet [--resources DIR] [--out DIR] [--zoom N] [FOLDER...]
//
// For each skeleton folder (default: the hero's three views, the ghosts and the minigames'
// figures) and each of its skins, one PNG: a row per animation (the talk overlay shown over
// "idle"), a column per moment (0, 1/5, ... 4/5 of the animation). For the hero also one
// sheet of every skin and one of every hair style. Each figure is a real character object (SkelvoHelper) posed by
// the skeleton runtime and drawn by the headless software renderer; the left view and the
// beat game's performer are shown mirrored, as the game shows them.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "toolkit/SkelvoHelper.h"
#include "toolkit/animationManipulation.h"

namespace fs = std::filesystem;
using game::SkelvoHelper;

namespace {

constexpr float kW = pf::App::kContentW;
constexpr float kH = pf::App::kContentH;
constexpr float kHeader = 44;
constexpr int kMoments = 5;
// The tallest pose of a figure in skeleton units (the hero jumping, with his hair strand).
constexpr float kFigureH = 380;

const pf::Color kPaper = pf::Color::rgb255(0xef, 0xe4, 0xc8);
const pf::Color kCell = pf::Color::rgb255(0xf8, 0xf1, 0xe0);
const pf::Color kInk = pf::Color::rgb255(0x3e, 0x24, 0x18);

struct Cell {
  std::string label;
  std::string skin;
  std::string animation;  // "talk" is drawn over "idle"
  float moment = 0;       // fraction of the animation's duration
  std::string hair;       // empty: the skin's own
};

struct Sheet {
  std::string title;
  std::string folder;
  bool mirrored = false;
  int cols = kMoments;
  std::vector<Cell> cells;
  std::vector<std::string> rowLabels;
};

std::string folderPath(const std::string& folder) { return "GFX/SKELVO/" + folder; }

void label(pf::App& app, const pf::GroupPtr& parent, const std::string& text, float x, float y, float size) {
  auto t = app.newText(parent, text, x, y, size);
  t->anchorX = 0;
  t->anchorY = 0;
  t->setFillColor(kInk);
}

// Draws one sheet and writes it to `png`. Returns false when the picture could not be saved.
bool drawSheet(const pf::AppOptions& base, const Sheet& sheet, const fs::path& png) {
  pf::App app(base);
  app.background = kPaper;
  auto root = app.newGroup(app.stage());
  label(app, root, sheet.title, 12, 8, 22);

  const int rows = static_cast<int>((sheet.cells.size() + sheet.cols - 1) / sheet.cols);
  const float cw = kW / sheet.cols;
  const float ch = (kH - kHeader) / std::max(rows, 1);
  const float scale = std::min((ch - 20) / kFigureH, cw / 220.f);

  std::vector<std::shared_ptr<SkelvoHelper>> figures;
  for (size_t i = 0; i < sheet.cells.size(); ++i) {
    const Cell& c = sheet.cells[i];
    const float x0 = (i % sheet.cols) * cw;
    const float y0 = kHeader + (i / sheet.cols) * ch;
    auto bg = app.newRect(root, x0 + 2, y0 + 2, cw - 4, ch - 4);
    bg->anchorX = bg->anchorY = 0;
    bg->setFillColor(kCell);
    auto cell = app.newGroup(root);
    label(app, root, c.label, x0 + 6, y0 + 4, 11);

    auto fig = SkelvoHelper::create(app, SkelvoHelper::folder(folderPath(sheet.folder)));
    fig->name = sheet.folder;
    fig->changeGroup(cell);
    fig->changeSkin(c.skin);
    game::animationManipulation::changeAnim(*fig, c.animation == "talk" ? "idle" : c.animation);
    if (c.animation == "talk") game::animationManipulation::combineAnim(*fig, "talk");
    if (!c.hair.empty()) fig->changeItem({.slot = "hair", .item = c.hair});
    // Show the animation itself, not a mix from the first one, at its moment.
    for (int track : {0, 2}) {
      if (auto* e = fig->animationState->getCurrent(track)) {
        e->mixingFrom.reset();
        e->mixDuration = 0;
        e->trackTime = c.moment * e->animation->duration;
      }
    }
    fig->x = x0 + cw / 2;
    fig->y = y0 + ch - 8;
    fig->scaleX = fig->scaleY = scale;
    fig->flipX = sheet.mirrored;
    figures.push_back(fig);
  }
  app.advance(16);  // one step: every figure poses and draws
  return app.screenshot(png);
}

std::vector<std::string> animationsOf(const pf::AppOptions& base, const std::string& folder,
                                      std::vector<std::string>& skins) {
  pf::App app(base);
  auto probe = SkelvoHelper::create(app, SkelvoHelper::folder(folderPath(folder)));
  std::vector<std::string> anims;
  for (const auto& a : probe->skeletonData->animations) anims.push_back(a.name);
  skins.clear();
  for (const auto& s : probe->skeletonData->skins)
    if (s.name != "default") skins.push_back(s.name);
  // "talk" last: it is the overlay of the others.
  std::stable_partition(anims.begin(), anims.end(), [](const std::string& a) { return a != "talk"; });
  return anims;
}

char fraction(int k) { return static_cast<char>('0' + k); }

}  // namespace

int main(int argc, char** argv) {
  fs::path resources = GAME_RESOURCE_DIR_DEFAULT;
  fs::path out = "contactsheets";
  int zoom = 2;
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--resources" && i + 1 < argc) {
      resources = argv[++i];
    } else if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--zoom" && i + 1 < argc) {
      zoom = std::max(1, std::atoi(argv[++i]));
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: contactsheet [--resources DIR] [--out DIR] [--zoom N] [FOLDER...]\n");
      return 2;
    } else {
      folders.push_back(a);
    }
  }
  if (folders.empty())
    folders = {"char-f", "char-l",     "char-r",        "ghosts",      "hero-l",
               "enemy1", "bunrakuomo", "bunrakuhidari", "bunrakuashi", "bunrakudoll"};
  fs::create_directories(out);

  pf::AppOptions base;
  base.headless = true;
  base.audio = false;
  base.resourceDir = resources;
  base.seed = 1;
  base.locale = "en";
  base.platform = "Linux";
  base.windowW = static_cast<int>(kW) * zoom;
  base.windowH = static_cast<int>(kH) * zoom;

  int failures = 0;
  auto write = [&](const Sheet& s, const std::string& file) {
    const fs::path png = out / file;
    try {
      if (drawSheet(base, s, png)) {
        std::printf("%s\n", png.string().c_str());
        return;
      }
      std::fprintf(stderr, "%s: could not be written\n", png.string().c_str());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", png.string().c_str(), e.what());
    }
    ++failures;
  };

  for (const auto& folder : folders) {
    std::vector<std::string> skins;
    std::vector<std::string> anims;
    try {
      anims = animationsOf(base, folder, skins);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: %s\n", folder.c_str(), e.what());
      ++failures;
      continue;
    }
    const bool mirrored = folder == "char-l" || folder == "hero-l";
    const std::string view = mirrored ? " (mirrored, as the game shows it)" : "";
    for (const auto& skin : skins) {
      Sheet s{folder + " / " + skin + view, folder, mirrored};
      for (const auto& a : anims)
        for (int k = 0; k < kMoments; ++k)
          s.cells.push_back({k == 0 ? (a == "talk" ? "idle + talk" : a) : std::string("  ") + fraction(2 * k) + "/10",
                             skin, a, k / float(kMoments), ""});
      write(s, folder + "-" + skin + ".png");
    }
    if (folder.rfind("char-", 0) == 0) {
      Sheet all{folder + ": every costume" + view, folder, mirrored, 4};
      for (const auto& skin : skins) all.cells.push_back({skin, skin, "idle", 0, ""});
      write(all, folder + "-skins.png");
      Sheet hair{folder + ": every hair style (yukata)" + view, folder, mirrored, 4};
      for (int n = 1; n <= 12; ++n) {
        const std::string h = "hair" + std::to_string(n);
        hair.cells.push_back({h, "yukata", "idle", 0, h});
      }
      write(hair, folder + "-hair.png");
    }
  }
  return failures ? 1 : 0;
}
