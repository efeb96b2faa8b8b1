// The map loader against the JSON parse it starts from, on a screen-sized map: a room of
// 24 x 42 tiles from an image sheet, 40 pictures of a collection, 30 buttons and 30 labels.
//   BM_ParseOnly        json::parse of the file's text
//   BM_LoadMap          parse + build (layers, tiles, objects, properties, depth order) of a
//                       map loaded again: its decode is kept, so this is mostly the build
//   BM_FirstLoadMap     the same for a first load: each iteration loads another of more files
//                       of the same text than the loader keeps decodes of, so each one decodes
//   BM_LoadAndDecorate  + extend("button", "text") (labels, touch handling)
//   BM_GameMapsParseOnly, BM_GameMapsFirstLoad   the same for every map of the game, each a
//                       first load (there are more of them than the loader keeps decodes of);
//                       each picture a map names is a small one, cached after the first
//                       round, so this is the loader with the textures it finds cached
// The ratios LoadMap / ParseOnly and FirstLoadMap / ParseOnly are the loader's own cost; the
// absolute time is held against the 16.7 ms frame (a screen is built inside one step).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/harness/ResourceFixture.h"
#include "toolkit/tessaloom.h"
#include "toolkit/tiledJson.h"

namespace {

using nlohmann::json;

std::string screenMap() {
  json data = json::array();
  for (int i = 0; i < 24 * 42; ++i) data.push_back(1 + i % 4);
  json pictures = json::array(), ui = json::array();
  for (int i = 0; i < 40; ++i)
    pictures.push_back({{"id", i},
                        {"name", "piece" + std::to_string(i)},
                        {"gid", 5 + i % 2},
                        {"x", 20 * i},
                        {"y", 300 + 10 * i},
                        {"width", 80},
                        {"height", 80},
                        {"properties", {{"heropos", "m5"}}}});
  for (int i = 0; i < 30; ++i) {
    ui.push_back({{"id", 100 + i},
                  {"name", "b" + std::to_string(i)},
                  {"type", "button"},
                  {"x", 20},
                  {"y", 40 * i},
                  {"width", 200},
                  {"height", 36},
                  {"properties", json::array({{{"name", "text"}, {"type", "string"}, {"value", "はじめる"}},
                                              {{"name", "textsize"}, {"type", "int"}, {"value", 30}}})}});
    ui.push_back({{"id", 200 + i},
                  {"name", "t" + std::to_string(i)},
                  {"type", "text"},
                  {"x", 400},
                  {"y", 40 * i},
                  {"width", 300},
                  {"height", 36},
                  {"properties", {{"text", "能楽の歴史"}, {"fsize", 28}}}});
  }
  json map = {{"orientation", "orthogonal"},
              {"width", 24},
              {"height", 42},
              {"tilewidth", 32},
              {"tileheight", 32},
              {"backgroundcolor", "#f4eee1"},
              {"tilesets",
               {{{"firstgid", 1},
                 {"image", "GFX/stripes.png"},
                 {"imagewidth", 120},
                 {"imageheight", 160},
                 {"tilewidth", 32},
                 {"tileheight", 32},
                 {"margin", 0},
                 {"spacing", 0},
                 {"tilecount", 4},
                 {"columns", 3}},
                {{"firstgid", 5}, {"tiles", {{"0", {{"image", "red.png"}}}, {"1", {{"image", "GFX/stripes.png"}}}}}}}},
              {"layers",
               {{{"type", "tilelayer"}, {"name", "floor"}, {"width", 24}, {"height", 42}, {"data", data}},
                {{"type", "objectgroup"}, {"name", "room"}, {"objects", pictures}, {"properties", {{"link", "x"}}}},
                {{"type", "objectgroup"}, {"name", "ui"}, {"objects", ui}}}}};
  return map.dump();
}

void BM_ParseOnly(benchmark::State& state) {
  const std::string text = screenMap();
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void load(benchmark::State& state, bool decorate, size_t files = 1) {
  fixture::Resources res;
  const std::string text = screenMap();
  auto file = [](size_t i) { return "map-bench-" + std::to_string(i) + ".json"; };
  for (size_t i = 0; i < files; ++i) std::ofstream(res.path() / file(i)) << text;
  harness::Harness h(fixture::options(res));
  size_t next = 0;
  for (auto _ : state) {
    auto r = game::tessaloom::loadMap(h.app(), file(next));
    next = (next + 1) % files;
    if (!r) state.SkipWithError(r.error().c_str());
    if (decorate) r.value()->extend("button", "text");
    benchmark::DoNotOptimize(r.value());
  }
}
void BM_LoadMap(benchmark::State& state) { load(state, false); }
void BM_FirstLoadMap(benchmark::State& state) { load(state, false, game::tessaloom::kKeptMaps + 1); }
void BM_LoadAndDecorate(benchmark::State& state) { load(state, true); }
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndDecorate)->Unit(benchmark::kMillisecond);

/// The texts of the game's maps ("map-*.json" of the built resources), by file name.
std::vector<std::pair<std::string, std::string>> gameMaps() {
  std::vector<std::pair<std::string, std::string>> maps;
  for (const auto& e : std::filesystem::directory_iterator(GAME_TEST_RESOURCES)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("map-", 0) != 0 || e.path().extension() != ".json") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    maps.emplace_back(name, text.str());
  }
  std::sort(maps.begin(), maps.end());
  return maps;
}

void BM_GameMapsParseOnly(benchmark::State& state) {
  const auto maps = gameMaps();
  for (auto _ : state)
    for (const auto& [name, text] : maps) benchmark::DoNotOptimize(json::parse(text));
  state.counters["maps"] = static_cast<double>(maps.size());
}
BENCHMARK(BM_GameMapsParseOnly)->Unit(benchmark::kMillisecond);

void BM_GameMapsFirstLoad(benchmark::State& state) {
  const auto maps = gameMaps();
  if (maps.size() <= game::tessaloom::kKeptMaps) state.SkipWithError("too few maps to load each for the first time");
  fixture::Resources res;
  for (const auto& [name, text] : maps) {
    std::ofstream(res.path() / name, std::ios::binary) << text;
    for (const auto& picture : game::tiled::pictures(json::parse(text), name)) {
      const auto file = res.path() / picture;
      std::filesystem::create_directories(file.parent_path());
      if (!std::filesystem::exists(file)) fixture::writePng(file, 4, 4, 0xFF808080);
    }
  }
  harness::Harness h(fixture::options(res));
  h.app().quietLog = true;
  for (auto _ : state) {
    for (const auto& [name, text] : maps) {
      auto r = game::tessaloom::loadMap(h.app(), name);
      if (!r) state.SkipWithError(r.error().c_str());
      benchmark::DoNotOptimize(r);
    }
  }
  state.counters["maps"] = static_cast<double>(maps.size());
}
BENCHMARK(BM_GameMapsFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
