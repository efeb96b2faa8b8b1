#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/app/App.h"

namespace fs = std::filesystem;

namespace {

// Holds the store's writer before each rename or removal until the test lets it pass, so that
// a test sees the store while writes are still queued. Records the files in the order reached.
class Gate {
 public:
  pf::Store::Hooks hooks() {
    return {.beforeRename = [this](const fs::path& p) { return pass(p); },
            .beforeRemove = [this](const fs::path& p) { return pass(p); }};
  }
  void let(int n) {
    std::lock_guard lock(m_);
    passes_ += n;
    cv_.notify_all();
  }
  void open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }
  /// Waits until the writer has come to the `n`-th file.
  void reached(size_t n) {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return seen_.size() >= n; });
  }
  std::vector<std::string> seen() {
    std::lock_guard lock(m_);
    return seen_;
  }

 private:
  bool pass(const fs::path& p) {
    std::unique_lock lock(m_);
    // A temporary file ".monney.json.tmp-<pid>-<n>" stands for "monney.json".
    std::string name = p.filename().string();
    if (const auto mark = name.find(".tmp-"); name.front() == '.' && mark != std::string::npos)
      name = name.substr(1, mark - 1);
    seen_.push_back(name);
    cv_.notify_all();
    cv_.wait(lock, [&] { return open_ || passes_ > 0; });
    if (!open_) --passes_;
    return true;
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::string> seen_;
  int passes_ = 0;
  bool open_ = false;
};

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
    gate_.open();  // a writer held at the gate would keep the store from going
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
  Gate gate_;
  std::unique_ptr<pf::App> app_;
};

TEST_F(StoreTest, SavesAndLoadsAndCreatesTheFolder) {
  EXPECT_FALSE(fs::exists(docs()));
  EXPECT_EQ(store().load("monney.json").error(), "monney.json: missing");  // and no log of an error
  EXPECT_TRUE(app_->logLines().empty());

  const nlohmann::json money = {{"monney", 1200}, {"name", "みれるかぽん"}};
  ASSERT_TRUE(store().save("monney.json", money));
  store().flush();
  EXPECT_TRUE(fs::is_regular_file(docs() / "monney.json"));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), money);
  EXPECT_TRUE(store().exists("monney.json"));

  ASSERT_TRUE(store().save("monney.json", nlohmann::json::array({true, false})));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json::array({true, false}));
  store().flush();
  EXPECT_EQ(files(), std::vector<std::string>{"monney.json"});  // no temporary file left over

  // A value that cannot be written as JSON (invalid UTF-8) fails and keeps the old file.
  EXPECT_FALSE(store().save("monney.json", {{"name", "\xff"}}));
  EXPECT_TRUE(logged("cannot save monney.json"));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json::array({true, false}));
}

// What the store answers is what it accepted last, whatever the writer has reached; the writer
// writes in the order accepted, and a write it has done never hides a later one.
TEST_F(StoreTest, AReadAfterAWriteSeesTheNewValueWhileTheWriterIsBehind) {
  ASSERT_TRUE(store().save("monney.json", {{"money", 1}}));
  ASSERT_TRUE(store().save("energy.json", {{"num", 4}}));
  store().flush();
  store().setHooks(gate_.hooks());
  ASSERT_TRUE(store().save("monney.json", {{"money", 2}}));
  ASSERT_TRUE(store().remove("energy.json"));
  ASSERT_TRUE(store().save("monney.json", {{"money", 3}}));
  ASSERT_TRUE(store().save("hairInd.json", nlohmann::json::array({1, 2})));
  gate_.reached(1);  // the first write waits before its rename

  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json({{"money", 3}}));
  EXPECT_FALSE(store().exists("energy.json"));
  EXPECT_EQ(store().load("energy.json").error(), "energy.json: missing");
  EXPECT_TRUE(store().remove("energy.json"));  // already going: nothing more to do
  EXPECT_TRUE(store().exists("hairInd.json"));
  EXPECT_EQ(store().load("hairInd.json").value_or(nullptr), nlohmann::json::array({1, 2}));
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "monney.json")), nlohmann::json({{"money", 1}}));
  EXPECT_TRUE(fs::exists(docs() / "energy.json"));
  EXPECT_FALSE(fs::exists(docs() / "hairInd.json"));

  gate_.let(1);
  gate_.reached(2);  // the first save is on the disk, the removal waits
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "monney.json")), nlohmann::json({{"money", 2}}));
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json({{"money", 3}}));

  gate_.open();
  store().flush();
  EXPECT_EQ(gate_.seen(), (std::vector<std::string>{"monney.json", "energy.json", "monney.json", "hairInd.json"}));
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "monney.json")), nlohmann::json({{"money", 3}}));
  EXPECT_FALSE(fs::exists(docs() / "energy.json"));
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "hairInd.json")), nlohmann::json::array({1, 2}));
  EXPECT_TRUE(app_->logLines().empty());
}

// A write that fails is told on the game thread in the frame step, with its log line; the
// store then answers what the disk holds, which the failed write left as it was.
TEST_F(StoreTest, AFailedWriteIsToldInTheFrameStep) {
  ASSERT_TRUE(store().save("energy.json", {{"num", 4}}));
  store().flush();
  fs::create_directories(docs() / "monney.json");  // a folder where the file must go
  int failures = 0;
  std::thread::id toldOn;
  store().onWriteFailed([&] {
    ++failures;
    toldOn = std::this_thread::get_id();
  });
  // Held before its rename, the failing write cannot be done before the read below.
  store().setHooks(gate_.hooks());
  ASSERT_TRUE(store().save("monney.json", {{"money", 2}}));
  ASSERT_TRUE(store().save("energy.json", {{"num", 5}}));  // the queue goes on after a failure
  EXPECT_EQ(store().load("monney.json").value_or(nullptr), nlohmann::json({{"money", 2}}));
  gate_.open();
  store().waitForWrites();
  store().setHooks({});
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(logged("cannot replace"));
  EXPECT_FALSE(store().load("monney.json"));  // the disk again: a folder, read as missing
  app_->step();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(toldOn, std::this_thread::get_id());
  EXPECT_TRUE(logged("cannot replace"));
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "energy.json")), nlohmann::json({{"num", 5}}));
  app_->step();
  EXPECT_EQ(failures, 1);  // told once

  // A save whose loss costs nothing is logged but not told.
  fs::create_directories(docs() / "nohTicks.json");
  ASSERT_TRUE(store().save("nohTicks.json", nlohmann::json::array({false}), pf::Store::OnFailure::quiet));
  store().flush();
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(logged("cannot replace " + (docs() / "nohTicks.json").string()));
}

// Files changed together: the journal first, then the files, then the journal goes; a file
// that cannot be written puts back those written before it. A change with a name the store
// refuses is refused whole, before anything is written.
TEST_F(StoreTest, FilesSavedTogetherChangeAllOrNone) {
  ASSERT_TRUE(store().save("monney.json", {{"money", 500}}));
  const std::vector<pf::Store::Change> buy{{"room1.json", std::nullopt, nlohmann::json::array({"zabuton"})},
                                           {"energy.json", std::nullopt, {{"num", 9}}},
                                           {"monney.json", nlohmann::json({{"money", 500}}), {{"money", 420}}}};
  const nlohmann::json record = {{"files", 3}};
  store().flush();
  store().setHooks(gate_.hooks());
  auto ticket = store().saveTogether("purchase.json", record, buy);
  ASSERT_TRUE(ticket);
  gate_.reached(1);
  gate_.let(1);
  gate_.reached(2);  // the journal is written, the first file waits before its rename
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "purchase.json")), record);
  EXPECT_FALSE(store().exists("purchase.json"));  // as accepted: gone with the change done
  EXPECT_EQ(store().load("energy.json").value_or(nullptr), nlohmann::json({{"num", 9}}));
  gate_.open();
  EXPECT_TRUE(store().wait(ticket));
  EXPECT_EQ(gate_.seen(),
            (std::vector<std::string>{"purchase.json", "room1.json", "energy.json", "monney.json", "purchase.json"}));
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "monney.json")), nlohmann::json({{"money", 420}}));
  EXPECT_FALSE(fs::exists(docs() / "purchase.json"));
  store().setHooks({});

  fs::remove(docs() / "room1.json");
  fs::remove(docs() / "energy.json");
  fs::remove(docs() / "monney.json");
  fs::create_directories(docs() / "monney.json");
  int failures = 0;
  store().onWriteFailed([&] { ++failures; });
  EXPECT_FALSE(store().wait(store().saveTogether("purchase.json", record, buy)));
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(files(), std::vector<std::string>{"monney.json"});  // the folder, and nothing written
  EXPECT_FALSE(store().exists("room1.json"));

  std::vector<pf::Store::Change> refused = buy;
  refused[1].name = "../energy.json";
  EXPECT_FALSE(store().saveTogether("purchase.json", record, refused));
  EXPECT_FALSE(store().wait(pf::Store::Ticket{}));
  store().flush();
  EXPECT_EQ(files(), std::vector<std::string>{"monney.json"});
}

// A journal that could not be removed after its change would be replayed at the next start over
// the newer saves of its files: the writer removes it before the next write, whether its change
// was written or undone.
TEST_F(StoreTest, AJournalLeftAfterItsChangeGoesBeforeTheNextWrite) {
  struct Case {
    const char* what;
    bool failFile;  ///< the change's second file cannot be written, so it is undone
  };
  const Case cases[] = {{"a change written", false}, {"a change undone", true}};
  for (const Case& c : cases) {
    for (const char* f : {"monney.json", "energy.json", "purchase.json"}) fs::remove_all(docs() / f);
    const std::vector<pf::Store::Change> buy{{"monney.json", std::nullopt, {{"money", 420}}},
                                             {"energy.json", std::nullopt, {{"num", 9}}}};
    if (c.failFile) fs::create_directories(docs() / "energy.json");
    int removals = 0;
    store().setHooks({.beforeRename = {}, .beforeRemove = [&](const fs::path& p) {
                        return !(p.filename() == "purchase.json" && removals++ == 0);
                      }});
    EXPECT_EQ(store().wait(store().saveTogether("purchase.json", {{"files", 2}}, buy)), !c.failFile) << c.what;
    EXPECT_TRUE(fs::exists(docs() / "purchase.json")) << c.what << ": its removal failed";
    if (c.failFile) fs::remove_all(docs() / "energy.json");
    ASSERT_TRUE(store().save("monney.json", {{"money", 470}}));
    store().flush();
    EXPECT_FALSE(fs::exists(docs() / "purchase.json")) << c.what;
    EXPECT_EQ(nlohmann::json::parse(read(docs() / "monney.json")), nlohmann::json({{"money", 470}})) << c.what;
    EXPECT_TRUE(logged("left after its change")) << c.what;
    store().setHooks({});
  }
}

// The store waits for every write it accepted before it goes: the game's exit loses none.
TEST_F(StoreTest, EveryAcceptedWriteIsOnTheDiskWhenTheStoreGoes) {
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(store().save("monney.json", {{"money", i}}));
  ASSERT_TRUE(store().save("energy.json", {{"num", 3}}));
  app_.reset();
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "monney.json")), nlohmann::json({{"money", 39}}));
  EXPECT_EQ(nlohmann::json::parse(read(docs() / "energy.json")), nlohmann::json({{"num", 3}}));
}

TEST_F(StoreTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFile) {
  ASSERT_TRUE(store().save("energy.json", {{"energy", 15}}));
  store().flush();
  fs::path temp;
  store().setHooks({.beforeRename = [&](const fs::path& t) {
    temp = t;
    return false;  // the process "dies" here
  }});
  int failures = 0;
  store().onWriteFailed([&] { ++failures; });
  EXPECT_TRUE(store().save("energy.json", {{"energy", 3}}));  // accepted; the writer fails it
  store().flush();
  EXPECT_EQ(failures, 1);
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
  store().flush();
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
  store().flush();
  EXPECT_FALSE(fs::exists(docs() / "purchase.json"));
  EXPECT_TRUE(store().remove("purchase.json"));  // nothing there: nothing to do
  fs::create_directories(docs() / "room1.json");
  EXPECT_FALSE(store().remove("room1.json"));
  EXPECT_TRUE(fs::is_directory(docs() / "room1.json"));
  EXPECT_FALSE(store().remove("../outside.json"));
  // The test hook stops a removal as a crash would.
  ASSERT_TRUE(store().save("purchase.json", {{"x", 2}}));
  store().setHooks({.beforeRemove = [](const fs::path&) { return false; }});
  int failures = 0;
  store().onWriteFailed([&] { ++failures; });
  EXPECT_TRUE(store().remove("purchase.json"));
  EXPECT_FALSE(store().exists("purchase.json"));  // as accepted
  store().flush();
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(fs::exists(docs() / "purchase.json"));
  EXPECT_TRUE(store().exists("purchase.json"));  // the removal failed: the disk tells again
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
    app.store().flush();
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
