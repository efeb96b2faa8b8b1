// A shopping session in the hub room played by the real game (the command-line player, as a
// child process), killed with SIGKILL at every moment a save file changes on the disk: before
// each rename of a written save into place and before each removal. After each kill every
// file is whole, and after the next start the money, the costumes owned, the hero's look,
// the energy and the furniture agree with some whole number of completed purchases.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/rewards.h"
#include "tests/harness/Harness.h"

extern char** environ;  // NOLINT: the process's environment, handed to the children

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The purchases, each a block of steps of the player; coordinates are the built hub room's
// (the upper strip's items at y 193, 160 apart from x 202; the lower strip's at y 1177).
const std::vector<std::string> kPurchases{
    "tapat 362 193\nadvance 500\n",                                           // dengaku: energy 10 -> 13
    "tapat 202 193\nadvance 500\n",                                           // a hair draw
    "tapat 362 1177\nadvance 1000\ntap btnyes\nadvance 500\n",                // the cushion
    "tapat 202 193\nadvance 500\n",                                           // another hair draw
    "tapat 522 193\nadvance 500\n",                                           // sushi: 13 -> 15
    "tapat 522 1177\nadvance 1000\ntap btnyes\nadvance 500\n",                // the low table
    "drag 600 193 120 193 3000\nadvance 1500\ntapat 449 193\nadvance 500\n",  // the montsuki
    "tapat 609 193\nadvance 500\n",                                           // the karaori
};
const char* kIntoTheHubRoom = "advance 9000\ntap room\nadvance 600\n";

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A player who has finished the first run, with money and the shop's goods unlocked.
void prepareDocuments(const fs::path& docs) {
  fs::create_directories(docs);
  json rewards = game::rewards::defaults();
  for (const char* key : {"dengaku", "sushi", "montsuki", "karaori"}) rewards["upperItems"][key] = true;
  writeFile(docs / "intro.json", json{{"intro", true}, {"introlecture", true}}.dump());
  writeFile(docs / "upperItemsSaved.json", json{{"yukata", true}}.dump());
  writeFile(docs / "heroLook.json", json{{"skin", "yukata"}}.dump());
  writeFile(docs / "rewards.json", rewards.dump());
  writeFile(docs / "energy.json", json{{"num", 10}}.dump());
  writeFile(docs / "monney.json", json{{"money", 5000}}.dump());
  writeFile(docs / "hairInd.json", json{1, 2, 3, 4, 5, 6}.dump());
}

struct PlayerRun {
  bool killed = false;  ///< ended by SIGKILL
  int exitCode = -1;    ///< when it exited
};

// Runs the player on `docs` with a script, its output thrown away.
PlayerRun runPlayer(const fs::path& docs, const std::string& script, std::optional<int> killAt) {
  const fs::path scriptFile = docs.parent_path() / (docs.filename().string() + "-script.txt");
  writeFile(scriptFile, script);
  std::vector<std::string> args{PLAYER_PATH, "--script", scriptFile, "--documents", docs, "--seed", "7"};
  if (killAt) {
    args.emplace_back("--kill-at-save");
    args.push_back(std::to_string(*killAt));
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, PLAYER_PATH, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  PlayerRun run;
  if (spawned != 0) return run;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

std::string session(size_t purchases) {
  std::string s = kIntoTheHubRoom;
  for (size_t i = 0; i < purchases; ++i) s += kPurchases[i];
  return s;
}

// What a purchase changes, as the files hold it.
json progress(const fs::path& docs) {
  auto load = [&](const char* name, const json& missing) {
    if (!fs::exists(docs / name)) return missing;
    return json::parse(readFile(docs / name));
  };
  const json look = load("heroLook.json", json::object());
  return json{{"money", load("monney.json", json::object()).value("money", json())},
              {"energy", load("energy.json", json::object()).value("num", json())},
              {"skin", look.value("skin", json())},
              {"hair", look.value("hair", json())},
              {"owned", load("upperItemsSaved.json", json::object())},
              {"room1", load("room1.json", json::array())}};
}

// Every file in the folder is whole: a save file parses, and nothing half-written is left.
void expectWholeFiles(const fs::path& docs) {
  for (const auto& e : fs::directory_iterator(docs)) {
    const std::string name = e.path().filename();
    if (name == ".lock") continue;
    if (name.front() == '.') continue;  // a temporary file the kill left: never read, removed at the next start
    EXPECT_FALSE(json::parse(readFile(e.path()), nullptr, false).is_discarded()) << name << " is not whole";
  }
}

TEST(ShoppingKills, EveryKillLeavesAWholeNumberOfPurchases) {
  harness::TempDir work{"shopping-kills"};
  // The state after each number of completed purchases, from uninterrupted runs.
  std::vector<std::future<PlayerRun>> references;
  for (size_t k = 0; k <= kPurchases.size(); ++k)
    references.push_back(std::async(std::launch::async, [&, k] {
      const fs::path docs = work.path() / ("after" + std::to_string(k));
      prepareDocuments(docs);
      return runPlayer(docs, session(k), std::nullopt);
    }));
  std::vector<json> after;
  for (size_t k = 0; k <= kPurchases.size(); ++k) {
    ASSERT_EQ(references[k].get().exitCode, 0) << "the session up to purchase " << k << " did not run";
    after.push_back(progress(work.path() / ("after" + std::to_string(k))));
    if (k > 0) {
      ASSERT_NE(after[k], after[k - 1]) << "purchase " << k << " bought nothing";
    }
  }

  // Kill at every save point until the session runs to its end; four games at a time.
  const std::string whole = session(kPurchases.size());
  int kills = 0;
  bool finished = false;
  for (int first = 1; !finished; first += 4) {
    std::vector<std::future<std::pair<int, PlayerRun>>> batch;
    for (int n = first; n < first + 4; ++n)
      batch.push_back(std::async(std::launch::async, [&, n] {
        const fs::path docs = work.path() / ("kill" + std::to_string(n));
        prepareDocuments(docs);
        return std::pair{n, runPlayer(docs, whole, n)};
      }));
    for (auto& f : batch) {
      const auto [n, run] = f.get();
      SCOPED_TRACE("killed at save point " + std::to_string(n));
      const fs::path docs = work.path() / ("kill" + std::to_string(n));
      if (!run.killed) {
        EXPECT_EQ(run.exitCode, 0);
        finished = true;
        continue;
      }
      ++kills;
      expectWholeFiles(docs);
      // The next start completes a purchase left half-saved before anything reads the files.
      ASSERT_EQ(runPlayer(docs, "advance 100\n", std::nullopt).exitCode, 0);
      expectWholeFiles(docs);
      EXPECT_FALSE(fs::exists(docs / "purchase.json"));
      const json now = progress(docs);
      EXPECT_NE(std::find(after.begin(), after.end(), now), after.end())
          << "after the next start: " << now.dump() << " is no whole number of purchases";
    }
    ASSERT_LT(first, 400) << "the session never ran to its end";
  }
  EXPECT_GE(kills, static_cast<int>(kPurchases.size()) * 3);  // each purchase saves at least three times
  std::printf("killed the session at %d save points\n", kills);
}

}  // namespace
