// The command-line player: runs the game headless from a plain-text script of steps.
//
//   player --script FILE [--resources DIR] [--documents DIR] [--locale ja|en|...]
//          [--platform Android|Linux] [--safe-area L,T,R,B] [--window W,H] [--seed N]
//          [--kill-at-save N]
//
// --kill-at-save N kills the game (SIGKILL, as a phone's system may) at the N-th moment a save
// file changes on the disk, counted from 1: before the rename of a written save into place or
// before a file is deleted. Tests use it to stop the game between the saves of a purchase.
//
// One step a line ('#' starts a comment):
//   advance MS | tap NAME | tapat X Y | drag X1 Y1 X2 Y2 MS | press KEY | shot PATH
//   expect scene ID | expect file NAME FIELD VALUE | tree | hits X Y
//   tapuntil NAME SCENE MS | advanceuntil SCENE MS | log | expect alerts N
// (tapuntil taps NAME every 300 ms of game time, while it is there and takes touches, until
// SCENE is shown: a lesson or an introduction played to its end by tapping "touchreg";
// advanceuntil only waits; both fail when MS of game time run out first)
// (hits prints the objects a touch at X, Y would reach, in delivery order)
// (expect alerts N: N alert boxes were raised so far, open or closed)
// FIELD is a JSON path into the save file ("money", "items.2", or "." for the whole value);
// VALUE is compared as JSON when it parses as JSON, else as a string.
// When every step passed, the last line counts the changes of save files on the disk (the
// moments --kill-at-save counts).
// Exits 0 when every step passed, 1 with one line naming the failed step, 2 on bad usage
// (an option or a number that cannot be read, a script or resource folder that is not there).

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <SDL_image.h>

#include "app/Game.h"
#include "tests/harness/Harness.h"
#include "toolkit/resourceFiles.h"

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

namespace fs = std::filesystem;

/// The whole of `s` as a whole number from lo to hi, else nothing.
template <class T>
std::optional<T> wholeIn(const std::string& s, T lo, T hi) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

/// The whole of `s` as a finite number of magnitude at most `most`, else nothing.
std::optional<float> finiteIn(const std::string& s, float most) {
  size_t used = 0;
  float v = 0;
  try {
    v = std::stof(s, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (used != s.size() || !std::isfinite(v) || std::fabs(v) > most) return std::nullopt;
  return v;
}

/// `n` comma-separated parts of `s`, each read by `read`.
template <class T, class Read>
std::optional<std::vector<T>> listOf(const std::string& s, size_t n, Read read) {
  std::vector<T> out;
  std::stringstream ss(s);
  std::string part;
  while (std::getline(ss, part, ',')) {
    const auto v = read(part);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  if (out.size() != n) return std::nullopt;
  return out;
}

// Limits of what the player accepts: a window no larger than a big tablet's screen, waits of
// up to a day of game time, points within a generous margin of the content area.
constexpr int kMaxWindowSide = 4096;
constexpr int kMaxWaitMs = 24 * 60 * 60 * 1000;
constexpr float kMaxCoordinate = 100000;

int ms(const std::string& s) {
  const auto v = wholeIn<int>(s, 0, kMaxWaitMs);
  if (!v) throw std::invalid_argument("\"" + s + "\" is no time from 0 to " + std::to_string(kMaxWaitMs) + " ms");
  return *v;
}

float coordinate(const std::string& s) {
  const auto v = finiteIn(s, kMaxCoordinate);
  if (!v) throw std::invalid_argument("\"" + s + "\" is no coordinate");
  return *v;
}

/// Whether a screenshot really reached the disk as a picture (SDL_image reports success even
/// when the bytes went nowhere, into a device or a full disk).
bool shotWritten(const fs::path& png) {
  std::error_code ec;
  if (!fs::is_regular_file(png, ec) || fs::file_size(png, ec) == 0) return false;
  SDL_Surface* back = IMG_Load(png.string().c_str());
  if (!back) return false;
  SDL_FreeSurface(back);
  return true;
}

/// Counts the changes of save files on the disk and kills the game at the `n`-th one, when
/// given (see the file comment). The count it returns goes on as the game saves.
std::shared_ptr<const uint64_t> countSaves(pf::Store& store, std::optional<uint64_t> n) {
  auto count = std::make_shared<uint64_t>(0);
  auto point = [count, n](const fs::path&) {
    if (++*count == n) std::raise(SIGKILL);
    return true;
  };
  store.setHooks({.beforeRename = point, .beforeRemove = point});
  return count;
}

const nlohmann::json* walk(const nlohmann::json& root, const std::string& path) {
  if (path == ".") return &root;
  const nlohmann::json* cur = &root;
  std::stringstream ss(path);
  std::string key;
  while (std::getline(ss, key, '.')) {
    if (cur->is_object()) {
      auto it = cur->find(key);
      if (it == cur->end()) return nullptr;
      cur = &*it;
    } else if (cur->is_array()) {
      size_t i = 0;
      try {
        i = std::stoul(key);
      } catch (...) {
        return nullptr;
      }
      if (i >= cur->size()) return nullptr;
      cur = &(*cur)[i];
    } else {
      return nullptr;
    }
  }
  return cur;
}

int usage(const std::string& why = {}) {
  if (!why.empty()) std::fprintf(stderr, "player: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: player --script FILE|- [--resources DIR] [--documents DIR] [--locale L] [--platform P]\n"
               "              [--safe-area L,T,R,B] [--window W,H] [--seed N] [--kill-at-save N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  harness::Options opts;
  opts.quietLog = true;
  std::string script;
  std::optional<uint64_t> killAt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage(a + " wants a value");
    const std::string v = argv[++i];
    if (a == "--script")
      script = v;
    else if (a == "--resources")
      opts.resourceDir = v;
    else if (a == "--documents")
      opts.documentsDir = v;
    else if (a == "--locale")
      opts.locale = v;
    else if (a == "--platform")
      opts.platform = v;
    else if (a == "--seed") {
      const auto seed = wholeIn<uint64_t>(v, 0, UINT64_MAX);
      if (!seed) return usage("--seed " + v + ": a seed is a whole number from 0 to " + std::to_string(UINT64_MAX));
      opts.seed = *seed;
    } else if (a == "--kill-at-save") {
      killAt = wholeIn<uint64_t>(v, 1, UINT64_MAX);
      if (!killAt) return usage("--kill-at-save " + v + ": a count from 1");
    } else if (a == "--safe-area") {
      const auto f = listOf<float>(v, 4, [](const std::string& p) { return finiteIn(p, pf::App::kContentH); });
      if (!f || std::any_of(f->begin(), f->end(), [](float x) { return x < 0; }))
        return usage("--safe-area " + v + ": four insets of 0 or more, L,T,R,B");
      opts.safeArea = pf::SafeArea{(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
    } else if (a == "--window") {
      const auto f = listOf<int>(v, 2, [](const std::string& p) { return wholeIn<int>(p, 1, kMaxWindowSide); });
      if (!f) return usage("--window " + v + ": W,H, each a whole number from 1 to " + std::to_string(kMaxWindowSide));
      opts.windowW = (*f)[0];
      opts.windowH = (*f)[1];
    } else {
      return usage("unknown option " + a);
    }
  }
  if (script.empty()) return usage("no --script");
  std::ifstream file;
  if (script != "-") {
    std::error_code ec;
    if (!fs::is_regular_file(script, ec)) return usage("the script " + script + " is not a file");
    file.open(script);
    if (!file) return usage("cannot read " + script);
  }
  std::istream& in = script == "-" ? std::cin : file;
  const fs::path resources = opts.resourceDir.empty() ? harness::builtResources() : opts.resourceDir;
  {
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) return usage("no resource folder " + resources.string());
    if (!fs::exists(resources / game::res::kLabelFont, ec))
      return usage(resources.string() + " is no resource folder of the game: it has no " +
                   std::string(game::res::kLabelFont));
  }

  std::unique_ptr<harness::Harness> made;
  try {
    made = std::make_unique<harness::Harness>(opts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "player: the game cannot start: %s\n", e.what());
    return 2;
  }
  harness::Harness& h = *made;
  const auto saves = countSaves(h.app().store(), killAt);
  game::bootGame(h.app());
  h.sceneId = [&h] { return game::currentSceneId(h.app()); };

  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "player: step %d failed: %s: %s\n", lineNo, line.c_str(), why.c_str());
    return 1;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    const auto hash = line.find('#');
    const auto w = words(hash == std::string::npos ? line : line.substr(0, hash));
    if (w.empty()) continue;
    try {
      const std::string& op = w[0];
      if (op == "advance" && w.size() == 2) {
        h.advance(ms(w[1]));
      } else if (op == "tap" && w.size() == 2) {
        if (!h.tap(w[1])) return fail("no shown object named " + w[1]);
      } else if (op == "tapuntil" && w.size() == 4) {
        if (!h.tapUntil(w[1], w[2], ms(w[3])))
          return fail("the scene is \"" + h.sceneId() + "\" after " + w[3] + " ms of tapping " + w[1]);
      } else if (op == "advanceuntil" && w.size() == 3) {
        if (!h.advanceUntil(w[1], ms(w[2]))) return fail("the scene is \"" + h.sceneId() + "\" after " + w[2] + " ms");
      } else if (op == "tapat" && w.size() == 3) {
        h.tapAt(coordinate(w[1]), coordinate(w[2]));
      } else if (op == "drag" && w.size() == 6) {
        h.drag(coordinate(w[1]), coordinate(w[2]), coordinate(w[3]), coordinate(w[4]), ms(w[5]));
      } else if (op == "press" && w.size() == 2) {
        h.press(w[1]);
      } else if (op == "shot" && w.size() == 2) {
        if (!h.screenshot(w[1]) || !shotWritten(w[1])) return fail("cannot write the screenshot");
      } else if (op == "log" && w.size() == 1) {
        for (const auto& l : h.app().logLines()) std::cout << l << "\n";
      } else if (op == "tree" && w.size() == 1) {
        std::cout << h.tree();
      } else if (op == "hits" && w.size() == 3) {
        for (const auto& o : h.app().input().hitList({coordinate(w[1]), coordinate(w[2])}))
          std::cout << (o->name.empty() ? "(unnamed)" : o->name) << "\n";
      } else if (op == "expect" && w.size() == 3 && w[1] == "scene") {
        const std::string now = h.sceneId ? h.sceneId() : std::string();
        if (now != w[2]) return fail("the scene is \"" + now + "\"");
      } else if (op == "expect" && w.size() == 3 && w[1] == "alerts") {
        const auto want = wholeIn<size_t>(w[2], 0, SIZE_MAX);
        if (!want) return fail("\"" + w[2] + "\" is no count");
        if (h.alerts().size() != *want) return fail(std::to_string(h.alerts().size()) + " alerts were raised");
      } else if (op == "expect" && w.size() >= 5 && w[1] == "file") {
        h.app().store().waitForWrites();  // the file as the game last saved it
        std::ifstream f(h.documents() / w[2]);
        if (!f) return fail("no save file " + w[2]);
        nlohmann::json doc = nlohmann::json::parse(f, nullptr, false);
        if (doc.is_discarded()) return fail(w[2] + " is not JSON");
        const nlohmann::json* got = walk(doc, w[3]);
        if (!got) return fail(w[2] + " has no field " + w[3]);
        std::string want = w[4];
        for (size_t k = 5; k < w.size(); ++k) want += " " + w[k];
        nlohmann::json wantJson = nlohmann::json::parse(want, nullptr, false);
        const bool same =
            wantJson.is_discarded() ? (got->is_string() && got->get<std::string>() == want) : *got == wantJson;
        if (!same) return fail(w[3] + " is " + got->dump());
      } else {
        return fail("unknown step");
      }
    } catch (const std::invalid_argument& e) {
      return fail(e.what());
    } catch (const std::exception& e) {
      return fail(std::string("the game stopped: ") + e.what());
    }
  }
  made.reset();  // the game ends as at any exit: whatever it still had to save is saved and counted
  std::printf("player: %d lines, all steps passed, %llu changes of save files\n", lineNo,
              static_cast<unsigned long long>(*saves));
  return 0;
}
