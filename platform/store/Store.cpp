#include "platform/store/Store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/base/JsonReader.h"

namespace pf {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr mode_t kFileMode = 0644;  ///< rw-r--r--, like any file the user makes

fs::path defaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "stagearts";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "stagearts";
  return {};
}

std::string errnoText() { return std::strerror(errno); }

/// Writes all of `data` to `fd`, retrying short writes and interruptions.
bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

/// Makes a rename in `dir` durable; failure only weakens durability, so it is not an error.
void syncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string timeStamp() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[sizeof "yyyymmdd-hhmmss"];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

Store::Store(std::filesystem::path documentsDir, LogSink log)
    : log_(orDropped(std::move(log))), asked_(std::move(documentsDir)), writer_([this] { writerLoop(); }) {}

Store::~Store() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();  // after every accepted write: the game waits for its saves as it ends
  // The game is going: what failed is logged, and no one is told any more.
  for (const Done& d : done_)
    for (const auto& line : d.lines) log_(line);
  if (lockFd_ >= 0) ::close(lockFd_);  // closing the lock file releases the folder
}

bool Store::validName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

const fs::path& Store::folder() {
  if (opened_) return folder_;
  opened_ = true;
  fs::path dir = asked_.empty() ? defaultFolder() : asked_;
  if (dir.empty()) {
    log_("Store: no documents folder (neither XDG_DATA_HOME nor HOME is set); saves are off");
    return folder_;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    log_("Store: cannot create the documents folder " + dir.string() + ": " + ec.message());
    return folder_;
  }
  if (!lockFolder(dir)) {
    inUseElsewhere_ = true;
    log_("Store: the documents folder " + dir.string() +
         " is in use by another running game; this one touches none of its files");
    return folder_;
  }
  folder_ = dir;
  if (lockFd_ >= 0) removeStaleTemps();
  return folder_;
}

bool Store::lockFolder(const fs::path& dir) {
  const fs::path lock = dir / ".lock";
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (fd < 0) fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder that has one
  if (fd < 0) {
    log_("Store: cannot make the lock file " + lock.string() + ": " + errnoText() +
         "; the folder is used without a lock");
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    const std::string why = std::strerror(err);
    ::close(fd);
    if (err == EWOULDBLOCK) return false;
    log_("Store: cannot lock " + lock.string() + ": " + why + "; the folder is used without a lock");
    return true;
  }
  lockFd_ = fd;
  return true;
}

bool Store::inUseElsewhere() {
  folder();
  return inUseElsewhere_;
}

void Store::removeStaleTemps() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.size() > 1 && file.front() == '.' && file.find(kTempMark) != std::string::npos) {
      std::error_code rmEc;
      fs::remove(entry.path(), rmEc);
    }
  }
}

std::optional<fs::path> Store::pathFor(std::string_view name, const char* op) {
  if (!validName(name)) {
    std::string shown;
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    log_(std::string("Store: ") + op + " refused: \"" + shown + "\" is not a plain file name");
    return std::nullopt;
  }
  const fs::path& dir = folder();
  if (dir.empty()) return std::nullopt;
  return dir / fs::path(std::string(name));
}

std::optional<std::string> Store::textOf(std::string_view name, const nlohmann::json& value) {
  try {
    return value.dump(2) + '\n';
  } catch (const nlohmann::json::exception& e) {
    log_("Store: cannot save " + std::string(name) + ": " + e.what());
    return std::nullopt;
  }
}

bool Store::save(std::string_view name, const nlohmann::json& value, OnFailure onFailure) {
  if (!pathFor(name, "save")) return false;
  auto text = textOf(name, value);
  if (!text) return false;
  Write w;
  w.quiet = onFailure == OnFailure::quiet;
  w.steps.push_back({std::string(name), std::move(text)});
  queue(std::move(w));
  return true;
}

Store::Ticket Store::saveTogether(std::string_view journal, const nlohmann::json& record,
                                  const std::vector<Change>& changes) {
  if (changes.size() == 1) {  // atomic by itself
    if (!pathFor(changes[0].name, "save")) return {};
    auto text = textOf(changes[0].name, changes[0].after);
    if (!text) return {};
    Write w;
    w.steps.push_back({changes[0].name, std::move(text)});
    return queue(std::move(w));
  }
  if (!pathFor(journal, "save")) return {};
  auto recordText = textOf(journal, record);
  if (!recordText) return {};
  Write w;
  w.journalled = true;
  w.steps.push_back({std::string(journal), std::move(recordText)});
  for (const Change& c : changes) {
    if (!pathFor(c.name, "save")) return {};
    auto after = textOf(c.name, c.after);
    std::optional<std::string> before;
    if (c.before && !(before = textOf(c.name, *c.before))) return {};
    if (!after) return {};
    w.steps.push_back({c.name, std::move(after)});
    w.undo.push_back({c.name, std::move(before)});
  }
  w.steps.push_back({std::string(journal), std::nullopt});
  return queue(std::move(w));
}

Store::Ticket Store::saveInOrder(const std::vector<std::pair<std::string, nlohmann::json>>& files,
                                 std::string_view thenRemove) {
  if (!pathFor(thenRemove, "remove")) return {};
  Write w;
  for (const auto& [name, content] : files) {
    if (!pathFor(name, "save")) return {};
    auto text = textOf(name, content);
    if (!text) return {};
    w.steps.push_back({name, std::move(text)});
  }
  w.steps.push_back({std::string(thenRemove), std::nullopt});
  return queue(std::move(w));
}

Store::Ticket Store::queue(Write w) {
  auto outcome = std::make_shared<Ticket::Outcome>();
  w.outcome = outcome;
  {
    std::lock_guard lock(mutex_);
    w.seq = ++lastSeq_;
    for (const Step& s : w.steps) accepted_[s.name] = {w.seq, s.text};
    queue_.push_back(std::move(w));
  }
  wake_.notify_one();
  return Ticket(std::move(outcome));
}

bool Store::wait(const Ticket& ticket) {
  if (!ticket) return false;
  {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return ticket.outcome_->done; });
  }
  deliver();
  return ticket.outcome_->written;  // set once, before `done`
}

void Store::waitForWrites() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return doneSeq_ == lastSeq_; });
}

void Store::flush() {
  waitForWrites();
  deliver();
}

void Store::deliver() {
  std::vector<Done> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(done_);
  }
  for (const Done& d : done) {
    for (const auto& line : d.lines) log_(line);
    if (!d.written && !d.quiet && failed_) failed_();
  }
}

void Store::setHooks(Hooks hooks) {
  std::lock_guard lock(mutex_);
  hooks_ = std::move(hooks);
}

// --- The writer thread ------------------------------------------------------------------------

void Store::writerLoop() {
  for (;;) {
    Write w;
    Hooks hooks;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, every accepted write done
      w = std::move(queue_.front());
      queue_.pop_front();
      hooks = hooks_;
    }
    Done done;
    done.quiet = w.quiet;
    removeLeftJournals(hooks, done);
    done.written = perform(w, hooks, done);
    {
      std::lock_guard lock(mutex_);
      // The disk now holds what the store answers for these files (or, after a failure, what
      // it held before, which the store answers from then on).
      for (const Step& s : w.steps)
        if (auto it = accepted_.find(s.name); it != accepted_.end() && it->second.first == w.seq) accepted_.erase(it);
      w.outcome->written = done.written;
      w.outcome->done = true;
      doneSeq_ = w.seq;
      if (!done.written || !done.lines.empty()) done_.push_back(std::move(done));
    }
    idle_.notify_all();
  }
}

bool Store::perform(const Write& w, const Hooks& hooks, Done& done) {
  if (!w.journalled) {
    for (const Step& s : w.steps)
      if (!apply(s, hooks, done)) return false;
    return true;
  }
  const Step& journal = w.steps.front();
  const Step& journalGone = w.steps.back();
  if (!apply(journal, hooks, done)) return false;  // nothing was written
  const size_t files = w.undo.size();
  size_t written = 0;
  while (written < files && apply(w.steps[1 + written], hooks, done)) ++written;
  if (written == files) {
    if (!apply(journalGone, hooks, done)) leftJournals_.push_back(journalGone.name);
    return true;
  }
  bool undone = true;
  for (size_t i = written; i-- > 0;) undone = apply(w.undo[i], hooks, done) && undone;
  if (undone && !apply(journalGone, hooks, done)) leftJournals_.push_back(journalGone.name);
  return false;
}

void Store::removeLeftJournals(const Hooks& hooks, Done& done) {
  std::erase_if(leftJournals_, [&](const std::string& name) {
    Done again;  // its failure was told once already
    if (!removeFile(name, hooks, again)) return false;
    done.lines.push_back("Store: removed the journal " + (folder_ / name).string() + " left after its change");
    return true;
  });
}

bool Store::apply(const Step& step, const Hooks& hooks, Done& done) {
  return step.text ? writeFile(step.name, *step.text, hooks, done) : removeFile(step.name, hooks, done);
}

bool Store::writeFile(const std::string& name, const std::string& text, const Hooks& hooks, Done& done) {
  const fs::path target = folder_ / fs::path(name);
  const fs::path temp = folder_ / ("." + name + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                                   std::to_string(++tempCounter_));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) {
    done.lines.push_back("Store: cannot write " + temp.string() + ": " + errnoText());
    return false;
  }
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : errnoText();
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  if (!written || !closed) {
    done.lines.push_back("Store: cannot write " + temp.string() + ": " + (written ? errnoText() : writeError));
    fs::remove(temp, ec);
    return false;
  }
  if (hooks.beforeRename && !hooks.beforeRename(temp)) return false;
  fs::rename(temp, target, ec);
  if (ec) {
    done.lines.push_back("Store: cannot replace " + target.string() + ": " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  syncFolder(folder_);
  return true;
}

bool Store::removeFile(const std::string& name, const Hooks& hooks, Done& done) {
  const fs::path target = folder_ / fs::path(name);
  std::error_code ec;
  const auto status = fs::symlink_status(target, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) {
    done.lines.push_back("Store: cannot remove " + target.string() + ": it is not a file");
    return false;
  }
  if (hooks.beforeRemove && !hooks.beforeRemove(target)) return false;
  fs::remove(target, ec);
  if (ec) {
    done.lines.push_back("Store: cannot remove " + target.string() + ": " + ec.message());
    return false;
  }
  syncFolder(folder_);
  return true;
}

// --- Reads ------------------------------------------------------------------------------------

std::optional<std::optional<std::string>> Store::acceptedText(std::string_view name) {
  std::lock_guard lock(mutex_);
  const auto it = accepted_.find(name);
  if (it == accepted_.end()) return std::nullopt;
  return it->second.second;
}

Result<nlohmann::json> Store::load(std::string_view name) {
  using R = Result<nlohmann::json>;
  const std::string shown(name);
  const auto file = pathFor(name, "load");
  if (!file) {
    if (inUseElsewhere_) return R::failure(shown + ": the documents folder is in use by another running game");
    return R::failure(shown + ": not a save file the store can open");
  }
  if (auto accepted = acceptedText(name)) {
    if (!*accepted) return R::failure(shown + ": missing");
    return parseJson(**accepted, shown);
  }
  std::error_code ec;
  if (!fs::exists(*file, ec)) return R::failure(shown + ": missing");
  if (!fs::is_regular_file(*file, ec)) {
    log_("Store: " + file->string() + " is not a file; it loads as missing");
    return R::failure(shown + ": not a file");
  }
  // Checked before reading: a huge file would freeze the game while it is read whole.
  if (const auto size = fs::file_size(*file, ec); !ec && size > kMaxFileBytes) {
    moveAside(*file, "it is larger than any save file: " + std::to_string(size) + " bytes");
    return R::failure(shown + ": too large (" + std::to_string(size) + " bytes)");
  }

  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    log_("Store: cannot read " + file->string());
    return R::failure(shown + ": cannot be read");
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) {
    log_("Store: cannot read " + file->string());
    return R::failure(shown + ": cannot be read");
  }
  auto parsed = parseJson(buf.str(), shown);
  if (!parsed) {
    in.close();
    moveAside(*file, "it is not valid JSON");
  }
  return parsed;
}

bool Store::exists(std::string_view name) {
  if (!validName(name)) return false;
  const fs::path& dir = folder();
  if (dir.empty()) return false;
  if (auto accepted = acceptedText(name)) return accepted->has_value();
  std::error_code ec;
  return fs::is_regular_file(dir / fs::path(std::string(name)), ec);
}

bool Store::remove(std::string_view name) {
  const auto target = pathFor(name, "remove");
  if (!target) return false;
  if (auto accepted = acceptedText(name); !accepted) {
    // Nothing queued changes the file: the disk tells what is there.
    std::error_code ec;
    const auto status = fs::symlink_status(*target, ec);
    if (status.type() == fs::file_type::not_found) return true;
    if (status.type() != fs::file_type::regular) {
      log_("Store: cannot remove " + target->string() + ": it is not a file");
      return false;
    }
  } else if (!accepted->has_value()) {
    return true;  // already going
  }
  Write w;
  w.steps.push_back({std::string(name), std::nullopt});
  queue(std::move(w));
  return true;
}

void Store::moveAside(const fs::path& file, const std::string& why) {
  const std::string base = file.filename().string() + ".corrupt-" + timeStamp();
  fs::path aside = file.parent_path() / base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n) aside = file.parent_path() / (base + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) {
    log_("Store: " + file.filename().string() + " is unreadable (" + why +
         ") and could not be moved aside: " + ec.message() + "; it loads as missing");
    return;
  }
  log_("Store: " + file.filename().string() + " is unreadable (" + why + "); moved aside as " +
       aside.filename().string() + " and loaded as missing");
}

}  // namespace pf
