// The staged lessons and shows on the real game and its built resources: the build of each
// lesson stage and each quiz scene (its maps, the hero's views and the cast, the spectators,
// the script's first record) and of a quiz results screen (its map, its two figures and the
// saves it writes); and one step and one drawn frame at the busiest moments: the Kabuki stage
// early in chapter 1, with the curtain opening, the hero walking, the camera panning and four
// characters on stage; and a show just after its second wrong answer, the mark growing in,
// the buttons sliding out, two spectators walking out of the hall and the third wandering.

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "bench/game.h"
#include "lessons/testFrameEngine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "tests/harness/Harness.h"
#include "toolkit/globals.h"
#include "toolkit/mapObject.h"

namespace {

using nlohmann::json;

// The splash is gone, the main menu is shown.
struct Booted : bench::BootedGame {
  void enter(const char* scene, const json& params) {
    h->app().scenes().gotoScene(scene, "", 0, params);
    h->app().step();
  }
  void enter(const char* stage, const char* frames) { enter(stage, json{{"frames", frames}, {"doneNumber", 1}}); }
  // Back to the main menu, every other scene dropped.
  void leave() {
    auto& scenes = h->app().scenes();
    scenes.gotoScene("mainmenu", "", 0);
    h->app().step();
    scenes.removeHidden();
    h->app().step();
  }
};

void BM_StageBuild(benchmark::State& state, const char* stage, const char* frames) {
  Booted b;
  for (auto _ : state) {
    b.enter(stage, frames);
    state.PauseTiming();
    b.leave();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_StageBuild, noh, "nohstage", "data-noh1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageBuild, kabuki, "kabukistage", "data-kabuki1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageBuild, bunraku, "bunrakustage", "data-bunraku1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageBuild, quizNoh, "quiz", "data-noh2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageBuild, quizKabuki, "quizKabuki", "data-kabuki3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StageBuild, quizBunraku, "quizBunraku", "data-bunraku1")->Unit(benchmark::kMillisecond);

void BM_QuizResultBuild(benchmark::State& state) {
  Booted b;
  std::ifstream in(std::string(GAME_TEST_RESOURCES) + "/scripts/data-kabuki1.json");
  const json rewards = json::parse(in)["quizFrames"]["rewards"];
  for (auto _ : state) {
    game::globals(b.h->app()).wrong = 1;
    b.enter("quizResultKabuki", json{{"results", rewards}, {"doneNumber", 1}});
    state.PauseTiming();
    b.leave();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuizResultBuild)->Unit(benchmark::kMillisecond);

// Kabuki chapter 1, 1.2 s in: the curtain opens, the hero walks the hanamichi, the camera pans.
std::unique_ptr<Booted> busiestLesson() {
  auto b = std::make_unique<Booted>();
  b->enter("kabukistage", "data-kabuki1");
  b->h->advance(1200);
  return b;
}

// The UI's answer button of that name (the stage's marker of the same name has no label).
game::MapObjectPtr answerButton(harness::Harness& h, const std::string& name) {
  game::MapObjectPtr found;
  std::function<void(const pf::GroupPtr&)> walk = [&](const pf::GroupPtr& g) {
    for (const auto& c : g->children()) {
      if (auto o = game::asMapObject(c); o && c->name == name && o->myText) found = o;
      if (auto sub = std::dynamic_pointer_cast<pf::Group>(c)) walk(sub);
    }
  };
  walk(h.app().scenes().current()->view());
  return found;
}

// Waits for a question's buttons to come in and taps a wrong answer.
void answerWrong(harness::Harness& h) {
  for (int t = 0; t < 60000; t += 50) {
    auto a1 = answerButton(h, "a1");
    if (a1 && std::abs(a1->display().y - game::testFrameEngine::kAnswerShownY[0]) < 0.5f) break;
    h.advance(50);
  }
  for (const char* name : {"a1", "a2", "a3"}) {
    const json* right = answerButton(h, name)->display().property("right");
    if (right && !right->get<bool>()) {
      h.tap(name);
      return;
    }
  }
}

// Noh chapter 2, the second wrong answer just judged.
std::unique_ptr<Booted> busiestShow() {
  auto b = std::make_unique<Booted>();
  b->enter("quiz", "data-noh2");
  answerWrong(*b->h);
  b->h->advance(1000);
  answerWrong(*b->h);
  b->h->advance(50);
  return b;
}

using Busiest = std::unique_ptr<Booted> (*)();

void BM_Step(benchmark::State& state, Busiest busiest) {
  auto b = busiest();
  for (auto _ : state) b->h->app().step();
}
BENCHMARK_CAPTURE(BM_Step, lessonStage, busiestLesson)->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_Step, show, busiestShow)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_DrawnFrame(benchmark::State& state, Busiest busiest) {
  auto b = busiest();
  b->h->app().draw();  // the first frame waits for pictures still being decoded: not timed
  for (auto _ : state) {
    b->h->app().step();
    b->h->app().draw();
  }
  state.counters["calls"] = b->h->app().renderer().lastCalls();
}
BENCHMARK_CAPTURE(BM_DrawnFrame, lessonStage, busiestLesson)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_DrawnFrame, show, busiestShow)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
