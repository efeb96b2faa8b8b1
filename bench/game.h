#pragma once
// The real game for the benchmarks: booted past its first run and its splash, and every
// registered scene with the parameters the game gives it.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "tests/harness/Harness.h"

namespace bench {

using nlohmann::json;

struct SceneCase {
  const char* id;
  json params;
};

/// The game on a documents folder whose first run is done, past its splash, on the main menu;
/// `asWindow`: playing frames as a window plays them (harness::Options::drawsEveryFrame), for
/// benchmarks that draw every frame.
struct BootedGame {
  harness::TempDir docs{"stagearts-bench"};
  std::unique_ptr<harness::Harness> h;
  explicit BootedGame(bool asWindow = false) {
    std::ofstream(docs.path() / "intro.json") << R"({"intro": true, "introlecture": true})";
    harness::Options o;
    o.documentsDir = docs.path();
    o.drawsEveryFrame = asWindow;
    h = std::make_unique<harness::Harness>(o);
    game::bootGame(h->app());
    // Ten seconds as a window plays them: drawn frames, between which pictures decoded in
    // the background become textures.
    for (int frame = 0; frame < 600; ++frame) {
      h->app().step();
      if (frame % 4 == 0) h->app().draw();
    }
  }
};

inline json script(const char* name) {
  std::ifstream in(std::string(GAME_TEST_RESOURCES) + "/scripts/" + name + ".json");
  return json::parse(in);
}

// Each registered scene with the parameters the game gives it.
inline std::vector<SceneCase> everyScene() {
  const json lessonRewards = script("data-noh1")["normalFrames"]["rewards"];
  const json quizRewards = script("data-kabuki1")["quizFrames"]["rewards"];
  auto stage = [](const char* frames) { return json{{"frames", frames}, {"doneNumber", 1}}; };
  return {
      {"mainmenu", json::object()},
      {"artsmenu", json::object()},
      {"nohgakumenu", json::object()},
      {"kabukimenu", json::object()},
      {"bunrakumenu", json::object()},
      {"mainRoom", json::object()},
      {"about", json::object()},
      {"mainmap", json::object()},
      {"nohlearn", json::object()},
      {"kabukilearn", json::object()},
      {"bunrakulearn", json::object()},
      {"nohshow", json::object()},
      {"kabukishow", json::object()},
      {"bunrakushow", json::object()},
      {"nohstage", stage("data-noh1")},
      {"kabukistage", stage("data-kabuki1")},
      {"bunrakustage", stage("data-bunraku1")},
      {"roomIntro", json{{"frames", "dataintro"}}},
      {"lectureResult", json{{"results", lessonRewards}, {"doneNumber", 1}}},
      {"kabukilectureResult", json{{"results", lessonRewards}, {"doneNumber", 1}}},
      {"bunrakulectureResult", json{{"results", lessonRewards}, {"doneNumber", 1}}},
      {"quiz", stage("data-noh2")},
      {"quizKabuki", stage("data-kabuki3")},
      {"quizBunraku", stage("data-bunraku1")},
      {"quizResult", json{{"results", quizRewards}, {"doneNumber", 1}}},
      {"quizResultKabuki", json{{"results", quizRewards}, {"doneNumber", 1}}},
      {"quizResultBunraku", json{{"results", quizRewards}, {"doneNumber", 1}}},
      {"nohgame", json::object()},
      {"kabukigame", json::object()},
      {"bunrakugame", json::object()},
      {"tsukeStart", json::object()},
      {"kabukigameTsuke", json::object()},
      {"tsukeResults", json{{"corr", 8}, {"wrong", 2}}},
      {"ningyozukaiStart", json::object()},
      {"bunrakugameNingyozukai", json::object()},
      {"ningyozukaiResults", json{{"rights", 8}, {"wrongs", 2}}},
      {"shamisenStart", json::object()},
      {"bunrakugameShamisen", json::object()},
      {"shamisenResults", json{{"corrects", 7}}},
  };
}

}  // namespace bench
