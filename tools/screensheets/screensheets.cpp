// screensheets: contact sheets of the game's screens as players see them on four window
// shapes: the 750 x 1334 phone, a notched 1125 x 2436 phone (safe area 0,132,0,102), a
// 1536 x 2048 tablet and a 720 x 1280 phone.
//
//   screensheets --player PATH --resources DIR --out DIR SCRIPT...
//
// Each SCRIPT is a script of the command-line player (tools/player) whose `shot NAME.png`
// steps take the screenshots. Before it runs, its lines "#! file NAME JSON" are written as
// save files into a fresh documents folder; "#! locale ja" (or en) runs it in that language
// only, else it runs in both. For every language and window shape the player runs in a
// folder of its own, where the shots land; then one sheet per script and language is laid
// out as OUT/<script>-<language>.png: a row per shot, a column per window shape, each shot
// scaled to one height and captioned. Exits 1 when a run or a sheet fails.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Window {
  int w, h;
  const char* safeArea;  // empty: none
  const char* label;
};

const std::vector<Window> kWindows = {{750, 1334, "", "750 x 1334"},
                                      {1125, 2436, "0,132,0,102", "1125 x 2436 notched"},
                                      {1536, 2048, "", "1536 x 2048 tablet"},
                                      {720, 1280, "", "720 x 1280"}};

constexpr int kCellH = 600;  // every shot is scaled to this height
constexpr int kGap = 16, kCaption = 34, kHeader = 48;

struct Script {
  fs::path path;
  std::string name;
  std::vector<std::pair<std::string, std::string>> files;  // save file, its JSON
  std::vector<std::string> locales{"ja", "en"};
  std::vector<std::string> shots;  // in the order taken
};

Script readScript(const fs::path& p) {
  Script s;
  s.path = p;
  s.name = p.stem().string();
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "#!" && second == "file") {
      std::string name, rest;
      words >> name;
      std::getline(words, rest);
      s.files.emplace_back(name, rest);
    } else if (first == "#!" && second == "locale") {
      std::string l;
      words >> l;
      s.locales = {l};
    } else if (first == "shot") {
      s.shots.push_back(second);
    }
  }
  return s;
}

std::string inQuotes(const fs::path& p) { return "'" + p.string() + "'"; }

bool run(const std::string& player, const fs::path& resources, const Script& s, const std::string& locale,
         const Window& w, const fs::path& dir) {
  fs::remove_all(dir);
  const fs::path docs = dir / "documents";
  fs::create_directories(docs);
  for (const auto& [name, json] : s.files) std::ofstream(docs / name) << json << "\n";
  std::string cmd = "cd " + inQuotes(dir) + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + inQuotes(player) +
                    " --script " + inQuotes(fs::absolute(s.path)) + " --resources " + inQuotes(resources) +
                    " --documents " + inQuotes(docs) + " --locale " + locale + " --seed 5 --window " +
                    std::to_string(w.w) + "," + std::to_string(w.h);
  if (*w.safeArea) cmd += std::string(" --safe-area ") + w.safeArea;
  cmd += " > player.log 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "%s (%s, %s): the player failed, see %s\n", s.name.c_str(), locale.c_str(), w.label,
                 (dir / "player.log").c_str());
    return false;
  }
  return true;
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  const SDL_Rect box{x, y, w, h};
  SDL_FillRect(s, &box, SDL_MapRGB(s->format, r, g, b));
}

void caption(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
  if (!font || text.empty()) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0x3e, 0x24, 0x18, 255});
  if (!t) return;
  SDL_Rect at{x, y, t->w, t->h};
  SDL_BlitSurface(t, nullptr, sheet, &at);
  SDL_FreeSurface(t);
}

int cellWidth(const Window& w) { return kCellH * w.w / w.h; }

bool layOut(const Script& s, const std::string& locale, const fs::path& runs, const fs::path& png, TTF_Font* font) {
  std::vector<int> colX;
  int x = kGap;
  for (const auto& w : kWindows) {
    colX.push_back(x);
    x += cellWidth(w) + kGap;
  }
  const int width = x;
  const int rowH = kCaption + kCellH + kGap;
  const int height = kHeader + static_cast<int>(s.shots.size()) * rowH + kGap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return false;
  fill(sheet, 0, 0, width, height, 0xef, 0xe4, 0xc8);
  caption(sheet, font, s.name + " (" + locale + ")", kGap, 8);
  for (size_t c = 0; c < kWindows.size(); ++c) caption(sheet, font, kWindows[c].label, colX[c] + 200, 8);
  bool ok = true;
  for (size_t r = 0; r < s.shots.size(); ++r) {
    const int y = kHeader + static_cast<int>(r) * rowH;
    caption(sheet, font, s.shots[r], kGap, y);
    for (size_t c = 0; c < kWindows.size(); ++c) {
      const Window& w = kWindows[c];
      const fs::path shot = runs / (std::to_string(w.w) + "x" + std::to_string(w.h)) / s.shots[r];
      SDL_Surface* img = IMG_Load(shot.string().c_str());
      if (!img) {
        std::fprintf(stderr, "%s: missing\n", shot.c_str());
        ok = false;
        continue;
      }
      SDL_Rect dst{colX[c], y + kCaption, cellWidth(w), kCellH};
      fill(sheet, dst.x - 2, dst.y - 2, dst.w + 4, dst.h + 4, 0x3e, 0x24, 0x18);
      SDL_Surface* rgb = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(img);
      if (rgb) {
        SDL_SetSurfaceBlendMode(rgb, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(rgb, nullptr, sheet, &dst);
        SDL_FreeSurface(rgb);
      }
    }
  }
  ok = IMG_SavePNG(sheet, png.string().c_str()) == 0 && ok;
  SDL_FreeSurface(sheet);
  return ok;
}

int usage() {
  std::fprintf(stderr, "usage: screensheets --player PATH --resources DIR --out DIR SCRIPT...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string player;
  fs::path resources, out;
  std::vector<fs::path> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--player" || a == "--resources" || a == "--out") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--player")
        player = fs::absolute(v).string();
      else if (a == "--resources")
        resources = fs::absolute(v);
      else
        out = fs::absolute(v);
    } else if (a.rfind("--", 0) == 0) {
      return usage();
    } else {
      scripts.emplace_back(a);
    }
  }
  if (player.empty() || resources.empty() || out.empty() || scripts.empty()) return usage();
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  TTF_Font* font = TTF_OpenFont((resources / "NotoSans-Bold.ttf").string().c_str(), 22);
  int failures = 0;
  for (const auto& path : scripts) {
    const Script s = readScript(path);
    for (const auto& locale : s.locales) {
      const fs::path runs = out / "runs" / (s.name + "-" + locale);
      // the four window shapes play at once, each in its own process and folder
      std::vector<std::future<bool>> runsOf;
      for (const auto& w : kWindows)
        runsOf.push_back(std::async(std::launch::async, [&, w] {
          return run(player, resources, s, locale, w, runs / (std::to_string(w.w) + "x" + std::to_string(w.h)));
        }));
      bool ran = true;
      for (auto& r : runsOf) ran = r.get() && ran;
      const fs::path png = out / (s.name + "-" + locale + ".png");
      if (ran && layOut(s, locale, runs, png, font)) {
        std::printf("%s\n", png.c_str());
      } else {
        ++failures;
      }
    }
  }
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return failures ? 1 : 0;
}
