// The command-line player: runs the game headless from a plain-text script of steps.
//
//   player --script FILE [--resources DIR] [--documents DIR] [--locale ja|en|...]
//          [--platform Android|Linux] [--safe-area L,T,R,B] [--window W,H] [--seed N]
//
// One step a line ('#' starts a comment):
//   advance MS | tap NAME | tapat X Y | drag X1 Y1 X2 Y2 MS | press KEY | shot PATH
//   expect scene ID | expect file NAME FIELD VALUE | tree | hits X Y
//   tapuntil NAME SCENE MS | advanceuntil SCENE MS | log
// (tapuntil taps NAME every 300 ms of game time, while it is there and takes touches, until
// SCENE is shown: a lesson or an introduction played to its end by tapping "touchreg";
// advanceuntil only waits; both fail when MS of game time run out first)
// (hits prints the objects a touch at X, Y would reach, in delivery order)
// FIELD is a JSON path into the save file ("money", "items.2", or "." for the whole value);
// VALUE is compared as JSON when it parses as JSON, else as a string.
// Exits 0 when every step passed, 1 with one line naming the failed step, 2 on bad usage.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "tests/harness/Harness.h"

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool parseFloats(const std::string& s, std::vector<float>& out, size_t n) {
  out.clear();
  std::stringstream ss(s);
  std::string part;
  while (std::getline(ss, part, ',')) {
    try {
      out.push_back(std::stof(part));
    } catch (...) {
      return false;
    }
  }
  return out.size() == n;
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

int usage() {
  std::fprintf(stderr,
               "usage: player --script FILE|- [--resources DIR] [--documents DIR] [--locale L] [--platform P]\n"
               "              [--safe-area L,T,R,B] [--window W,H] [--seed N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  harness::Options opts;
  opts.quietLog = true;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    std::vector<float> f;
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
    else if (a == "--seed")
      opts.seed = std::stoull(v);
    else if (a == "--safe-area" && parseFloats(v, f, 4))
      opts.safeArea = {f[0], f[1], f[2], f[3]};
    else if (a == "--window" && parseFloats(v, f, 2)) {
      opts.windowW = static_cast<int>(f[0]);
      opts.windowH = static_cast<int>(f[1]);
    } else
      return usage();
  }
  if (script.empty()) return usage();
  std::ifstream file;
  if (script != "-") {
    file.open(script);
    if (!file) {
      std::fprintf(stderr, "player: cannot read %s\n", script.c_str());
      return 2;
    }
  }
  std::istream& in = script == "-" ? std::cin : file;

  harness::Harness h(opts);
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
        h.advance(std::stoi(w[1]));
      } else if (op == "tap" && w.size() == 2) {
        if (!h.tap(w[1])) return fail("no shown object named " + w[1]);
      } else if (op == "tapuntil" && w.size() == 4) {
        if (!h.tapUntil(w[1], w[2], std::stoi(w[3])))
          return fail("the scene is \"" + h.sceneId() + "\" after " + w[3] + " ms of tapping " + w[1]);
      } else if (op == "advanceuntil" && w.size() == 3) {
        if (!h.advanceUntil(w[1], std::stoi(w[2])))
          return fail("the scene is \"" + h.sceneId() + "\" after " + w[2] + " ms");
      } else if (op == "tapat" && w.size() == 3) {
        h.tapAt(std::stof(w[1]), std::stof(w[2]));
      } else if (op == "drag" && w.size() == 6) {
        h.drag(std::stof(w[1]), std::stof(w[2]), std::stof(w[3]), std::stof(w[4]), std::stoi(w[5]));
      } else if (op == "press" && w.size() == 2) {
        h.press(w[1]);
      } else if (op == "shot" && w.size() == 2) {
        if (!h.screenshot(w[1])) return fail("cannot write the screenshot");
      } else if (op == "log" && w.size() == 1) {
        for (const auto& l : h.app().logLines()) std::cout << l << "\n";
      } else if (op == "tree" && w.size() == 1) {
        std::cout << h.tree();
      } else if (op == "hits" && w.size() == 3) {
        for (const auto& o : h.app().input().hitList({std::stof(w[1]), std::stof(w[2])}))
          std::cout << (o->name.empty() ? "(unnamed)" : o->name) << "\n";
      } else if (op == "expect" && w.size() == 3 && w[1] == "scene") {
        const std::string now = h.sceneId ? h.sceneId() : std::string();
        if (now != w[2]) return fail("the scene is \"" + now + "\"");
      } else if (op == "expect" && w.size() >= 5 && w[1] == "file") {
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
    } catch (const std::exception& e) {
      return fail(std::string("bad number: ") + e.what());
    }
  }
  std::printf("player: %d lines, all steps passed\n", lineNo);
  return 0;
}
