// The results of a lesson and of a show change several save files; they change all of them or
// none. A stop after the first of them is completed at the next start; a save that fails while
// the game runs puts back what was written and tells the player once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "shell/hubSave.h"
#include "shell/saveAlerts.h"
#include "tests/flows/flowGame.h"
#include "toolkit/globals.h"

namespace {

using flows::Game;
using nlohmann::json;
namespace fs = std::filesystem;

constexpr int kLongPath = 600000;  ///< game time a lesson or a show may take to its end

struct Path {
  const char* name;
  const char* art;      ///< the arts menu's button
  const char* entry;    ///< the art menu's button: "learn" or "show"
  const char* list;     ///< the list it opens
  const char* chapter;  ///< the list's entry
  const char* scene;    ///< the stage or the show
  const char* tapped;   ///< tapped until the results: the lesson's touch area, a show's first answer
  const char* results;
};
const Path kPaths[] = {
    {"lesson", "nohgaku", "learn", "nohlearn", "ch4", "nohstage", "touchreg", "lectureResult"},
    {"show", "kabuki", "show", "kabukishow", "ch1", "quizKabuki", "a1", "quizResultKabuki"},
};

enum class Stop { afterTheFirstFile, oneSaveFails };

// The save files' contents by name. A list writes its ticks file of five false values when it
// first shows, whatever comes after; it reads as no file, and is left out.
std::map<std::string, std::string> saveFiles(const fs::path& docs) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(docs)) {
    const std::string name = e.path().filename();
    if (name.front() == '.') continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const json content = json::parse(text.str(), nullptr, false);
    if (content != json::array({false, false, false, false, false})) files[name] = content.dump();
  }
  return files;
}

void prepare(const fs::path& docs) {
  fs::create_directories(docs);
  std::ofstream(docs / "intro.json") << flows::kIntroDone.dump();
  std::ofstream(docs / "monney.json") << json{{"money", 1000}}.dump();
  std::ofstream(docs / "energy.json") << json{{"num", 9}}.dump();
}

// Boots on `docs` and plays `p` to its results; `stop` set just before the results are saved.
void playToResults(const fs::path& docs, const Path& p, const std::optional<Stop>& stop, int* alerts = nullptr) {
  harness::Options o;
  o.documentsDir = docs;
  Game g(o);
  g.h.advance(9000);
  ASSERT_EQ(g.scene(), "mainmenu");
  flows::openArtList(g, p.art, p.entry, p.list);
  ASSERT_TRUE(g.h.tap(p.chapter));
  ASSERT_TRUE(g.h.advanceUntil(p.scene, 2000));
  pf::Store& store = g.app().store();
  if (stop == Stop::afterTheFirstFile) {
    // The journal and the first file reach the disk; then nothing, as if the game was killed.
    auto renames = std::make_shared<int>(0);
    store.setHooks({.beforeRename = [renames](const fs::path&) { return ++*renames <= 2; },
                    .beforeRemove = [](const fs::path&) { return false; }});
  } else if (stop == Stop::oneSaveFails) {
    auto renames = std::make_shared<int>(0);
    store.setHooks({.beforeRename = [renames](const fs::path&) { return ++*renames != 3; }});
  }
  ASSERT_TRUE(g.h.tapUntil(p.tapped, p.results, kLongPath));
  g.h.advance(400);
  store.setHooks({});
  if (alerts) *alerts = static_cast<int>(g.h.alerts().size());
  if (stop) {
    ASSERT_EQ(g.h.alerts().size(), 1u);
    EXPECT_EQ(g.h.alerts()[0].title, game::saveAlerts::cannotSaveText(game::globals(g.app()).language).title);
  }
}

TEST(ResultSaves, AResultChangesAllItsFilesOrNone) {
  for (const Path& p : kPaths) {
    SCOPED_TRACE(p.name);
    harness::TempDir work{"result-saves"};
    // What the result saves when nothing stops it, and what the files held before it.
    const fs::path whole = work.path() / "whole";
    prepare(whole);
    {
      harness::Options o;
      o.documentsDir = whole;
      Game g(o);
      g.h.advance(9000);
    }
    const auto before = saveFiles(whole);
    playToResults(whole, p, std::nullopt);
    const auto after = saveFiles(whole);
    int changed = 0;
    for (const auto& [name, content] : after) changed += !before.contains(name) || before.at(name) != content;
    ASSERT_GE(changed, 2) << "a result that changes one file shows nothing here";

    for (const Stop stop : {Stop::afterTheFirstFile, Stop::oneSaveFails}) {
      SCOPED_TRACE(stop == Stop::afterTheFirstFile ? "stopped after the first file" : "one save fails");
      const fs::path docs = work.path() / (stop == Stop::afterTheFirstFile ? "stopped" : "failed");
      prepare(docs);
      {
        harness::Options o;
        o.documentsDir = docs;
        Game g(o);
        g.h.advance(9000);
      }
      playToResults(docs, p, stop);
      {
        harness::Options o;
        o.documentsDir = docs;
        Game next(o);  // the next start
        next.h.advance(9000);
        EXPECT_EQ(next.scene(), "mainmenu");
      }
      EXPECT_FALSE(fs::exists(docs / std::string(game::hubSave::kJournalFile)));
      const auto now = saveFiles(docs);
      if (stop == Stop::afterTheFirstFile) {
        EXPECT_EQ(now, after) << "the next start completes the result";
      } else {
        EXPECT_EQ(now, before) << "what was written is put back";
      }
    }
  }
}

}  // namespace
