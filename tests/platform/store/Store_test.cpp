#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/App.h"

namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("store-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    pf::AppOptions o;
    o.documentsDir = dir_ / "docs";
    app_ = std::make_unique<pf::App>(o);
    app_->quietLog = true;
  }
  void TearDown() override {
    app_.reset();
    fs::remove_all(dir_);
  }
  pf::Store& store() { return app_->store(); }
  fs::path docs() const { return dir_ / "docs"; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
  bool logged(const std::string& part) const {
    for (const auto& l : app_->logLines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The files of the folder but the store's own lock file.
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(docs()))
      if (e.path().filename() != ".lock") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  fs::path dir_;
  std::unique_ptr<pf::App> app_;
};

TEST_F(StoreTest, SavesAndLoadsAndCreatesTheFolder) {
  EXPECT_FALSE(fs::exists(docs()));
  EXPECT_EQ(store().load("monney.json").error(), "monney.json: missing");  // and no log of an error
  EXPECT_TRUE(app_->logLines().empty());

  const nlohmann::json money = {{"monney", 1200}, {"name", "みれるかぽん"}};
  ASSERT_TRUE(store().save("monney.json", money));
  EXPECT_TRUE(fs::is_regular_file(docs() / "monney.json"));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), money);
  EXPECT_TRUE(store().exists("monney.json"));

  ASSERT_TRUE(store().save("monney.json", nlohmann::json::array({true, false})));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json::array({true, false}));
  EXPECT_EQ(files(), std::vector<std::string>{"monney.json"});  // no temporary file left over

  // A value that cannot be written as JSON (invalid UTF-8) fails and keeps the old file.
  EXPECT_FALSE(store().save("monney.json", {{"name", "\xff"}}));
  EXPECT_TRUE(logged("cannot save monney.json"));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json::array({true, false}));
}

TEST_F(StoreTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFile) {
  ASSERT_TRUE(store().save("energy.json", {{"energy", 15}}));
  fs::path temp;
  store().beforeRename = [&](const fs::path& t) {
    temp = t;
    return false;  // the process "dies" here
  };
  EXPECT_FALSE(store().save("energy.json", {{"energy", 3}}));
  EXPECT_TRUE(fs::exists(temp));
  EXPECT_EQ(temp.parent_path(), docs());  // same folder, so the rename is atomic
  EXPECT_EQ(nlohmann::json::parse(read(temp)), nlohmann::json({{"energy", 3}}));  // fully written
  EXPECT_EQ(store().load("energy.json").value_or(nullptr), nlohmann::json({{"energy", 15}}));

  // The next run finds the old file and no debris.
  app_.reset();  // the process that died no longer holds the folder
  pf::AppOptions o;
  o.documentsDir = docs();
  pf::App next(o);
  next.quietLog = true;
  EXPECT_EQ(next.store().load("energy.json").value_or(nullptr), nlohmann::json({{"energy", 15}}));
  EXPECT_FALSE(fs::exists(temp));
}

TEST_F(StoreTest, ACorruptFileIsMovedAsideAndReadsAsMissing) {
  fs::create_directories(docs());
  for (const char* text : {"{\"monney\": 12", "", "\xff\xfe garbage"}) {
    SCOPED_TRACE(text);
    write(docs() / "monney.json", text);
    const auto loaded = store().load("monney.json");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().rfind("monney.json: not valid JSON (", 0), 0u) << loaded.error();
    EXPECT_FALSE(fs::exists(docs() / "monney.json"));
    EXPECT_TRUE(logged("monney.json is unreadable"));
    EXPECT_TRUE(logged("moved aside as monney.json.corrupt-"));
  }
  // Each corrupt copy is kept under its own name, with its bytes.
  auto names = files();
  ASSERT_EQ(names.size(), 3u);
  for (const auto& n : names) EXPECT_EQ(n.rfind("monney.json.corrupt-", 0), 0u) << n;
  EXPECT_EQ(read(docs() / names[0]), "{\"monney\": 12");

  // A folder in a save file's place is left alone and reads as missing.
  fs::create_directories(docs() / "room1.json");
  EXPECT_FALSE(store().load("room1.json"));
  EXPECT_TRUE(fs::is_directory(docs() / "room1.json"));
  fs::remove(docs() / "room1.json");

  // The game then writes its default and goes on.
  ASSERT_TRUE(store().save("monney.json", {{"monney", 0}}));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json({{"monney", 0}}));
}

// A second game on the same folder must not delete the first one's save in flight, nor read
// or write anything there; once the first has gone, the next one cleans up.
TEST_F(StoreTest, ASecondGameOnTheSameFolderTouchesNothing) {
  ASSERT_TRUE(store().save("monney.json", {{"money", 5}}));
  const fs::path inFlight = docs() / ".monney.json.tmp-999-1";
  write(inFlight, "{\"money\": 6}");

  std::vector<std::string> lines;
  {
    pf::Store second(docs(), [&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(second.inUseElsewhere());
    EXPECT_FALSE(second.save("monney.json", {{"money", 0}}));
    EXPECT_FALSE(second.save("energy.json", {{"num", 1}}));
    const auto loaded = second.load("monney.json");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("in use by another running game"), std::string::npos) << loaded.error();
    EXPECT_FALSE(second.remove("monney.json"));
    EXPECT_FALSE(second.exists("monney.json"));
  }
  ASSERT_EQ(lines.size(), 1u);  // said once, when it first looked at the folder
  EXPECT_NE(lines[0].find("in use by another running game"), std::string::npos) << lines[0];
  EXPECT_TRUE(fs::exists(inFlight));
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "monney.json")), nlohmann::json({{"money", 5}}));
  EXPECT_FALSE(fs::exists(docs() / "energy.json"));
  EXPECT_FALSE(store().inUseElsewhere());
  EXPECT_TRUE(store().save("monney.json", {{"money", 7}}));  // the first game goes on

  app_.reset();
  pf::Store next(docs(), {});
  EXPECT_FALSE(next.inUseElsewhere());
  EXPECT_FALSE(fs::exists(inFlight));  // removed under the lock
  EXPECT_EQ(next.load("monney.json").value_or(nullptr), nlohmann::json({{"money", 7}}));
}

// A file far larger than any the game writes is damage: reading it whole at every tap would
// freeze the game, so it is set aside unread, like a corrupt one.
TEST_F(StoreTest, AFileLargerThanAnySaveIsSetAside) {
  fs::create_directories(docs());
  std::string big = "{\"money\": 5, \"pad\": \"";
  big.append(pf::Store::kMaxFileBytes, 'x');
  big += "\"}";
  write(docs() / "monney.json", big);
  const auto loaded = store().load("monney.json");
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().find("too large"), std::string::npos) << loaded.error();
  EXPECT_FALSE(fs::exists(docs() / "monney.json"));
  EXPECT_TRUE(logged("larger than any save file"));
  EXPECT_TRUE(logged("moved aside as monney.json.corrupt-"));
  EXPECT_EQ(app_->logLines().size(), 1u);
}

TEST_F(StoreTest, RemoveDeletesSaveFilesOnly) {
  ASSERT_TRUE(store().save("purchase.json", {{"x", 1}}));
  EXPECT_TRUE(store().remove("purchase.json"));
  EXPECT_FALSE(fs::exists(docs() / "purchase.json"));
  EXPECT_TRUE(store().remove("purchase.json"));  // nothing there: nothing to do
  fs::create_directories(docs() / "room1.json");
  EXPECT_FALSE(store().remove("room1.json"));
  EXPECT_TRUE(fs::is_directory(docs() / "room1.json"));
  EXPECT_FALSE(store().remove("../outside.json"));
  // The test hook stops a removal as a crash would.
  ASSERT_TRUE(store().save("purchase.json", {{"x", 2}}));
  store().beforeRemove = [](const fs::path&) { return false; };
  EXPECT_FALSE(store().remove("purchase.json"));
  EXPECT_TRUE(fs::exists(docs() / "purchase.json"));
}

TEST_F(StoreTest, RefusesNamesThatAreNotPlainFileNames) {
  const std::string outside = (dir_ / "outside.json").string();
  const struct {
    std::string name;
  } cases[] = {
      {""},      {"."},       {".."},  {"../outside.json"}, {"a/b.json"}, {"a\\b.json"}, {std::string("a\0b.json", 8)},
      {outside}, {".hidden"}, {"sub/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = app_->logLines().size();
    EXPECT_FALSE(pf::Store::validName(c.name));
    EXPECT_FALSE(store().save(c.name, {{"x", 1}}));
    EXPECT_FALSE(store().load(c.name));
    EXPECT_EQ(app_->logLines().size(), before + 2);  // each refusal says so
  }
  EXPECT_TRUE(logged("is not a plain file name"));
  EXPECT_FALSE(fs::exists(dir_ / "outside.json"));
  for (const char* ok : {"monney.json", "room1.json", "a..b.json", "日本.json"}) EXPECT_TRUE(pf::Store::validName(ok));
}

TEST_F(StoreTest, UsesTheXdgDataFolderWhenNoneIsGiven) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  {
    pf::App app{pf::AppOptions{}};
    app.quietLog = true;
    EXPECT_EQ(app.store().folder(), dir_ / "xdg" / "stagearts");
    EXPECT_TRUE(app.store().save("intro.json", {{"intro", false}}));
    EXPECT_TRUE(fs::exists(dir_ / "xdg" / "stagearts" / "intro.json"));
  }
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(StoreTest, AFolderThatCannotBeMadeFailsClearly) {
  fs::create_directories(dir_);
  write(dir_ / "file", "x");
  pf::AppOptions o;
  o.documentsDir = dir_ / "file" / "docs";  // below a plain file
  pf::App app(o);
  app.quietLog = true;
  EXPECT_FALSE(app.store().save("intro.json", {{"intro", true}}));
  EXPECT_FALSE(app.store().load("intro.json"));
  ASSERT_FALSE(app.logLines().empty());
  EXPECT_NE(app.logLines()[0].find("cannot create the documents folder"), std::string::npos);
}

}  // namespace
