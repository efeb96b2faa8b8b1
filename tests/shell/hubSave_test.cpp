// The hub's save files as a player's folder may hold them: damaged, partial, of the wrong
// shape, out of range or hostile. Each reads as what the game can go on with, says so in one
// log line when it is not what the game writes, and is never written back by reading.

#include "shell/hubSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "shell/rewards.h"
#include "tests/harness/Harness.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
namespace hs = game::hubSave;

class HubSaveTest : public ::testing::Test {
 protected:
  harness::TempDir dir{"hubsave-test"};
  std::vector<std::string> lines;
  std::unique_ptr<pf::Store> store =
      std::make_unique<pf::Store>(dir.path(), [this](const std::string& l) { lines.push_back(l); });

  // The disk itself, once the store's writer has written what it accepted.
  void writeRaw(const std::string& name, const std::string& text) {
    store->flush();
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  }
  std::string readRaw(const std::string& name) {
    store->flush();
    std::ifstream in(dir.path() / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
};

// One file's content, what it reads as, and whether reading it says something is wrong.
TEST_F(HubSaveTest, EachFileReadsAsWhatTheGameCanGoOnWith) {
  struct Case {
    const char* file;
    const char* text;
    std::function<json(pf::Store&)> read;
    json expected;
    bool logs;
  };
  auto money = [](pf::Store& s) { return json(hs::readMoney(s)); };
  auto energy = [](pf::Store& s) { return json(hs::readEnergy(s)); };
  auto look = [](pf::Store& s) {
    const auto l = hs::readLook(s);
    return l ? hs::lookContent(*l) : json();
  };
  auto hair = [](pf::Store& s) { return json(hs::readHairList(s)); };
  auto owned = [](pf::Store& s) { return json(hs::readOwned(s)); };
  auto room = [](pf::Store& s) { return json(hs::readRoom(s, "room2.json")); };
  const int64_t most = std::numeric_limits<int64_t>::max();
  const Case cases[] = {
      // money: whole numbers of the whole 64-bit range, never cut
      {"monney.json", R"({"money": 5000})", money, 5000, false},
      {"monney.json", R"({"money": 2500000000})", money, 2500000000LL, false},
      {"monney.json", R"({"money": 9223372036854775807})", money, most, false},
      {"monney.json", R"({"money": 5000.0})", money, 5000, false},
      {"monney.json", R"({"money": 9223372036854775808})", money, 0, true},
      {"monney.json", R"({"money": 12.5})", money, 0, true},
      {"monney.json", R"({"money": -40})", money, 0, true},
      {"monney.json", R"({"money": "5000"})", money, 0, true},
      {"monney.json", "null", money, 0, true},
      {"monney.json", "[]", money, 0, true},
      {"monney.json", "{}", money, 0, false},
      // energy
      {"energy.json", R"({"num": 7})", energy, 7, false},
      {"energy.json", R"({"num": 99})", energy, 15, true},
      {"energy.json", R"({"num": true})", energy, 15, true},
      {"energy.json", R"("full")", energy, 15, true},
      // look: a skin that is no costume is the yukata; a hair out of 1..12 is hair 1
      {"heroLook.json", R"({"skin": "kurogo", "hair": 8})", look, {{"skin", "kurogo"}, {"hair", 8}}, false},
      {"heroLook.json", R"({"skin": "yukata", "hair": 999})", look, {{"skin", "yukata"}, {"hair", 1}}, true},
      {"heroLook.json", R"({"skin": "yukata", "hair": 0})", look, {{"skin", "yukata"}, {"hair", 1}}, true},
      {"heroLook.json", R"({"skin": "yukata", "hair": "7"})", look, {{"skin", "yukata"}, {"hair", 1}}, true},
      {"heroLook.json", R"({"skin": "pyjamas"})", look, {{"skin", "yukata"}}, true},
      {"heroLook.json", R"({"skin": 3, "hair": 12})", look, {{"skin", "yukata"}, {"hair", 12}}, true},
      {"heroLook.json", R"({"hair": 3})", look, {{"skin", "yukata"}, {"hair", 3}}, false},
      {"heroLook.json", "[]", look, {{"skin", "yukata"}}, true},
      // the hair list keeps only the hairs the skeleton has
      {"hairInd.json", "[1, 2, 8]", hair, {1, 2, 8}, false},
      {"hairInd.json", "[99]", hair, {1, 2, 3, 4, 5, 6}, true},
      {"hairInd.json", R"([3, 99, "x", -1, 12])", hair, {3, 12}, true},
      {"hairInd.json", "{}", hair, {1, 2, 3, 4, 5, 6}, true},
      // the yukata is owned from the start, whatever the file says
      {"upperItemsSaved.json", "{}", owned, {"yukata"}, false},
      {"upperItemsSaved.json", R"({"yukata": false, "kurogo": true})", owned, {"kurogo", "yukata"}, false},
      {"upperItemsSaved.json", R"({"kurogo": "yes"})", owned, {"yukata"}, true},
      {"upperItemsSaved.json", "null", owned, {"yukata"}, true},
      // rooms
      {"room2.json", R"(["kendai", 7, "tansu"])", room, {"kendai", "tansu"}, true},
      {"room2.json", R"({"kendai": true})", room, json::array(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.text);
    writeRaw(c.file, c.text);
    lines.clear();
    EXPECT_EQ(c.read(*store), c.expected);
    EXPECT_EQ(lines.size(), c.logs ? 1u : 0u) << (lines.empty() ? "" : lines.front());
    if (c.logs && !lines.empty()) {
      EXPECT_NE(lines[0].find(c.file), std::string::npos) << lines[0];
    }
    EXPECT_EQ(readRaw(c.file), c.text);  // reading never writes the file back
  }
}

TEST_F(HubSaveTest, AGroupOfTheUnlocksThatListsOnlySomeItemsTakesTheRestFromTheDefaults) {
  writeRaw("rewards.json",
           R"({"upperItems": {"dengaku": true, "hair8": true, "sushi": 1}, "nohRoom": [], "kabukiRoom": {}})");
  const json table = hs::readRewards(*store);
  json expected = game::rewards::defaults();
  expected["upperItems"]["dengaku"] = true;
  expected["upperItems"]["hair8"] = true;  // a hair reward's key, kept
  EXPECT_EQ(table, expected);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("upperItems.sushi"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("nohRoom"), std::string::npos) << lines[0];
}

TEST_F(HubSaveTest, AMissingOrDamagedIntroIsTheFirstRunOnlyWhenTheHubHasNoFilesYet) {
  struct Case {
    const char* intro;  // nullptr: no file
    bool hubFiles;
    bool intro_, introlecture;
  };
  const Case cases[] = {
      {nullptr, false, false, false},
      {nullptr, true, true, false},
      {"{\"intro\": tru", true, true, false},
      {"[]", true, true, false},
      {R"({"introlecture": true})", true, true, true},
      {R"({"intro": false, "introlecture": false})", false, false, false},
      {R"({"intro": true, "introlecture": true})", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.intro ? c.intro : "(none)") + (c.hubFiles ? " with the hub's files" : ""));
    store->flush();
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() != ".lock") fs::remove(e.path());
    if (c.intro) writeRaw("intro.json", c.intro);
    if (c.hubFiles) writeRaw("monney.json", R"({"money": 10})");
    const auto read = hs::readOrCreateIntro(*store);
    EXPECT_EQ(read.intro, c.intro_);
    EXPECT_EQ(read.introlecture, c.introlecture);
    EXPECT_EQ(hs::readIntro(*store).intro, c.intro_);  // what was written, or what is still there
  }
}

// A payment adds to what the file holds, a missing or damaged file counting as 0; at the
// largest amount a file can hold it stays there instead of wrapping round (to nothing, once
// saved).
TEST_F(HubSaveTest, APaymentAddsToTheSavedMoneyAndNeverWrapsRound) {
  const int64_t most = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* text;  // nullptr: no file
    int64_t pay;
    int64_t expected;
  };
  const Case cases[] = {
      {nullptr, 15, 15},
      {R"({"money":100})", 15, 115},
      {R"({"money":"lots"})", 15, 15},
      {R"({"money":9223372036854775807})", 15, most},
      {R"({"money":9223372036854775800})", 15, most},
      {R"({"money":9223372036854775800})", 7, most},
      {R"({"money":100})", 0, 100},
  };
  for (const auto& c : cases) {
    store->flush();
    fs::remove(dir.path() / "monney.json");
    if (c.text) writeRaw("monney.json", c.text);
    ASSERT_TRUE(hs::payMoney(*store, c.pay)) << (c.text ? c.text : "no file");
    EXPECT_EQ(hs::readMoney(*store), c.expected) << (c.text ? c.text : "no file") << " + " << c.pay;
  }
  EXPECT_EQ(hs::paidIn(most, most), most);
  EXPECT_EQ(hs::paidIn(-5, 10), 10);
}

// The files of one purchase change together or not at all.
TEST_F(HubSaveTest, FilesSavedTogetherChangeAllOrNone) {
  ASSERT_TRUE(hs::saveMoney(*store, 500));
  const std::vector<hs::FileChange> buy{
      {"room1.json", std::nullopt, hs::roomContent({"zabuton"})},
      {"monney.json", hs::moneyContent(500), hs::moneyContent(420)},
  };
  ASSERT_TRUE(store->wait(hs::saveTogether(*store, buy)));
  EXPECT_EQ(hs::readRoom(*store, "room1.json"), std::vector<std::string>{"zabuton"});
  EXPECT_EQ(hs::readMoney(*store), 420);
  EXPECT_FALSE(store->exists(std::string(hs::kJournalFile)));

  // The money cannot be written (a folder in its place): the room goes back to what it was.
  store->flush();
  fs::remove(dir.path() / "room1.json");
  fs::remove(dir.path() / "monney.json");
  fs::create_directories(dir.path() / "monney.json");
  EXPECT_FALSE(store->wait(hs::saveTogether(*store, buy)));
  EXPECT_FALSE(store->exists("room1.json"));
  EXPECT_FALSE(store->exists(std::string(hs::kJournalFile)));
  EXPECT_FALSE(fs::exists(dir.path() / hs::kJournalFile));
  fs::remove(dir.path() / "monney.json");

  // Stopped after the journal and the first file: the next start completes it, and doing
  // that twice changes nothing.
  ASSERT_TRUE(hs::saveMoney(*store, 500));
  store->flush();
  int renames = 0;
  bool stopped = false;  // from the third rename on, nothing reaches the disk
  store->setHooks({.beforeRename = [&](const fs::path&) { return !(stopped = stopped || ++renames > 2); },
                   .beforeRemove = [&](const fs::path&) { return !stopped; }});
  EXPECT_FALSE(store->wait(hs::saveTogether(*store, buy)));
  EXPECT_EQ(hs::readMoney(*store), 500);
  EXPECT_TRUE(store->exists(std::string(hs::kJournalFile)));
  const std::string journal = readRaw(std::string(hs::kJournalFile));
  store.reset();  // the game was stopped
  store = std::make_unique<pf::Store>(dir.path(), [this](const std::string& l) { lines.push_back(l); });
  EXPECT_TRUE(hs::finishInterruptedPurchase(*store));
  EXPECT_EQ(hs::readRoom(*store, "room1.json"), std::vector<std::string>{"zabuton"});
  EXPECT_EQ(hs::readMoney(*store), 420);
  EXPECT_FALSE(store->exists(std::string(hs::kJournalFile)));
  store->flush();
  EXPECT_EQ(json::parse(readRaw("monney.json")), hs::moneyContent(420));
  EXPECT_FALSE(fs::exists(dir.path() / hs::kJournalFile));
  writeRaw(std::string(hs::kJournalFile), journal);
  EXPECT_TRUE(hs::finishInterruptedPurchase(*store));
  EXPECT_EQ(hs::readMoney(*store), 420);
}

// A result of a lesson or a show stopped half-saved is completed too: its journal names the
// money, the energy, a ticks file, the unlock table and the hair list.
TEST_F(HubSaveTest, AJournalOfAResultIsCompletedAtTheNextStart) {
  const json files =
      json::array({{{"name", "monney.json"}, {"content", hs::moneyContent(1200)}},
                   {{"name", "nohTicks.json"}, {"content", json::array({false, false, false, true, false})}},
                   {{"name", "hairInd.json"}, {"content", json::array({1, 2, 3, 4, 5, 6, 8})}},
                   {{"name", "rewards.json"}, {"content", {{"upperItems", {{"hair8", true}}}}}},
                   {{"name", "energy.json"}, {"content", hs::energyContent(8)}}});
  writeRaw(std::string(hs::kJournalFile), json{{"files", files}}.dump());
  EXPECT_TRUE(hs::finishInterruptedPurchase(*store));
  store->flush();
  EXPECT_FALSE(fs::exists(dir.path() / hs::kJournalFile));
  for (const auto& f : files) EXPECT_EQ(store->load(f["name"].get<std::string>()).value_or(json()), f["content"]);
}

TEST_F(HubSaveTest, AJournalThatNamesOtherFilesOrIsDamagedIsDroppedUnwritten) {
  const char* journals[] = {
      R"({"files": [{"name": "intro.json", "content": {"intro": false}}]})",
      R"({"files": [{"name": "../outside.json", "content": 1}]})",
      R"({"files": [{"name": "monney.json"}]})",
      R"({"files": {"monney.json": {"money": 1}}})",
      R"([])",
      R"({"files": [)",
  };
  for (const char* j : journals) {
    SCOPED_TRACE(j);
    writeRaw("intro.json", R"({"intro": true, "introlecture": true})");
    writeRaw("monney.json", R"({"money": 77})");
    writeRaw(std::string(hs::kJournalFile), j);
    lines.clear();
    EXPECT_TRUE(hs::finishInterruptedPurchase(*store));
    store->flush();
    EXPECT_FALSE(fs::exists(dir.path() / hs::kJournalFile));
    EXPECT_EQ(readRaw("intro.json"), R"({"intro": true, "introlecture": true})");
    EXPECT_EQ(readRaw("monney.json"), R"({"money": 77})");
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside.json"));
    EXPECT_EQ(lines.size(), 1u);
  }
}

}  // namespace
