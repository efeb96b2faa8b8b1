#pragma once
// The save store: named JSON files in the documents folder.
//
// The folder is the one it is given (the App's AppOptions::documentsDir), else
// $XDG_DATA_HOME/stagearts/, else ~/.local/share/stagearts/; it is created on first use.
//
// A save is atomic: the text goes to a temporary file in the same folder, is flushed and
// synced to the disk, then renamed over the old file (and the folder synced), so a crash at
// any moment leaves either the old file or the new one, never half of one.
//
// The writes happen on the store's own writer thread, one after the other in the order they
// were accepted, so that a frame never waits for the disk. save, remove and saveTogether check
// what they can at once (the name, the folder, the text) and return false when they refuse;
// otherwise the write is accepted and queued. From then on the store answers load and exists
// with what it accepted last, not with what the disk holds yet. A write that fails is reported
// on the game thread, in the frame step (deliver), to the failure listener; what the store
// reads afterwards is again what the disk holds, which a failed write did not change. A crash
// loses at most the writes still queued. waitForWrites and flush wait for the queue (at exit,
// and wherever the game must know that a change is on the disk before it goes on); the store
// itself waits for every accepted write when it goes.
//
// One running game owns the folder: when the store first uses it, it takes an exclusive lock
// on the hidden file ".lock" in it and holds it until the store goes. A store that finds the
// lock held by another game (inUseElsewhere) touches no file of the folder: every save, load
// and removal is refused. Temporary files that a crash left behind are deleted only under the
// lock, so a second game never deletes the first one's save in flight. A folder where no lock
// can be made (read-only, or a file system without locks) is used without one, with a log line.
//
// A file that does not parse as JSON, or that is larger than any save file (kMaxFileBytes),
// is moved aside as "<name>.corrupt-<time>" with a log line saying so, and loads as a failure
// ("monney.json: not valid JSON (...)"), as a missing file does ("monney.json: missing"); it
// never stops the game.
//
// Names are plain file names ("monney.json"). A name that is empty, ".", "..", starts with
// "." (reserved for temporary files), or holds a '/', a '\\' or a NUL is refused with a log
// line: save returns false and load a failure.
//
// Every call but the test hooks' setter is made on the game thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Result.h"

namespace pf {

class Store {
 public:
  /// No save file of the game comes near this size; a larger file is damage, not data.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  /// One file of a change of several files: its content now (nothing: the file does not
  /// exist) and its new one.
  struct Change {
    std::string name;
    std::optional<nlohmann::json> before;
    nlohmann::json after;
  };

  /// What becomes of an accepted write; wait() tells it. Empty (false) when it was refused.
  class Ticket {
   public:
    Ticket() = default;
    explicit operator bool() const { return outcome_ != nullptr; }

   private:
    friend class Store;
    struct Outcome {
      bool done = false, written = false;
    };
    explicit Ticket(std::shared_ptr<Outcome> o) : outcome_(std::move(o)) {}
    std::shared_ptr<Outcome> outcome_;
  };

  /// `documentsDir` empty: the user's data folder. Every refusal and I/O error goes to `log`
  /// (an error of the writer thread on the game thread, when it is delivered).
  Store(std::filesystem::path documentsDir, LogSink log);
  /// Waits for every accepted write, then stops the writer.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// Whether a failed write reaches the failure listener (its log line is written either way):
  /// `quiet` for a save whose loss costs nothing, such as a default written for a file that
  /// reads the same when it is missing.
  enum class OnFailure { tell, quiet };
  /// Queues the writing of `value` as the file `name`; false (and a log line) when refused.
  bool save(std::string_view name, const nlohmann::json& value, OnFailure onFailure = OnFailure::tell);
  /// The parsed file as last accepted; a failure naming the file when it is missing,
  /// unreadable, corrupt or the name is refused (the save files' loader: callers read a
  /// failure as "no file").
  Result<nlohmann::json> load(std::string_view name);
  /// Whether a file of that name exists, as last accepted (refused names: false).
  bool exists(std::string_view name);
  /// Queues the deletion of the file `name` (nothing to do when there is none); false when
  /// refused or when something other than a file stands there.
  bool remove(std::string_view name);

  /// Writes the files of `changes` together or not at all, as one write of the queue: first
  /// the file `journal` with `record` (the caller's account of the change, so that a stop
  /// between the files can be completed at the next start), then the files in order, then
  /// the journal's removal. When a file cannot be written, the ones already written get their
  /// `before` back (removed when it is nothing) and the journal goes, so nothing has changed;
  /// should that fail too, the journal stays. A journal left so is removed again before each
  /// later write, since the next start would otherwise replay it over those files' newer
  /// saves. One change alone is a plain save.
  Ticket saveTogether(std::string_view journal, const nlohmann::json& record, const std::vector<Change>& changes);
  /// Saves `files` in order, stopping at the first that cannot be saved, and then removes the
  /// file `thenRemove` once all of them are saved: one write of the queue.
  Ticket saveInOrder(const std::vector<std::pair<std::string, nlohmann::json>>& files, std::string_view thenRemove);
  /// Waits until the write of `ticket` is done, delivers what has finished, and tells whether
  /// it was written (false for a refused one).
  bool wait(const Ticket& ticket);

  /// Waits until every accepted write is done (without delivering their outcomes).
  void waitForWrites();
  /// waitForWrites, then deliver.
  void flush();
  /// On the game thread (the App's frame step): the log lines of the writes done meanwhile,
  /// then the failure listener once for each of them that failed.
  void deliver();
  /// Called by deliver for each failed write: a save, a removal or a change of several files.
  void onWriteFailed(std::function<void()> listener) { failed_ = std::move(listener); }

  /// Whether another running game holds the documents folder (the store then touches nothing).
  bool inUseElsewhere();
  /// Where the store reports; readers of save files report what they make of a file here too.
  const LogSink& log() const { return log_; }

  /// The documents folder, created when missing; empty when it cannot be made.
  const std::filesystem::path& folder();
  /// Whether `name` is a plain file name the store accepts.
  static bool validName(std::string_view name);

  /// Test hooks, run on the writer thread: after the temporary file is written and synced,
  /// before the rename, and before a file is deleted. Returning false stops there, as a crash
  /// at that moment would. Any thread may set them; a write uses those set when it starts.
  struct Hooks {
    std::function<bool(const std::filesystem::path& temp)> beforeRename;
    std::function<bool(const std::filesystem::path& file)> beforeRemove;
  };
  void setHooks(Hooks hooks);

 private:
  /// A save (text) or a removal (no text) of one file.
  struct Step {
    std::string name;
    std::optional<std::string> text;
  };
  /// One write of the queue: `steps` in order; for a change of several files, `journal` is
  /// their record (the first step saves it, the last removes it) and `undo` puts back, in
  /// reverse, the files of the steps between.
  struct Write {
    uint64_t seq = 0;
    bool quiet = false;
    std::vector<Step> steps;
    bool journalled = false;
    std::vector<Step> undo;
    std::shared_ptr<Ticket::Outcome> outcome;
  };
  /// What a write left for the game thread.
  struct Done {
    bool written = true;
    bool quiet = false;
    std::vector<std::string> lines;
  };

  std::optional<std::filesystem::path> pathFor(std::string_view name, const char* op);
  void moveAside(const std::filesystem::path& file, const std::string& why);
  /// Takes the folder's lock; false when another game holds it.
  bool lockFolder(const std::filesystem::path& dir);
  void removeStaleTemps();
  /// The text a save writes; nothing (and a log line) when the value cannot be written as JSON.
  std::optional<std::string> textOf(std::string_view name, const nlohmann::json& value);
  /// Accepts `w`: what it leaves becomes what the store answers, and it goes to the writer.
  Ticket queue(Write w);
  void writerLoop();
  /// On the writer thread.
  bool perform(const Write& w, const Hooks& hooks, Done& done);
  bool apply(const Step& step, const Hooks& hooks, Done& done);
  bool writeFile(const std::string& name, const std::string& text, const Hooks& hooks, Done& done);
  bool removeFile(const std::string& name, const Hooks& hooks, Done& done);
  /// Tries again to remove the journals whose removal failed after their change.
  void removeLeftJournals(const Hooks& hooks, Done& done);
  /// The text last accepted for `name` (an empty one: removed), when a queued write changes it.
  std::optional<std::optional<std::string>> acceptedText(std::string_view name);

  LogSink log_;
  std::filesystem::path asked_;  ///< The folder given; empty for the user's data folder.
  std::filesystem::path folder_;
  bool opened_ = false;
  bool inUseElsewhere_ = false;
  int lockFd_ = -1;  ///< The open lock file while the store holds the folder.
  std::function<void()> failed_;

  /// Shared with the writer thread, under `mutex_`.
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Write> queue_;
  /// The accepted content of each file a queued write changes (nothing: removed), with the
  /// write that leaves it; dropped when that write is done, the disk then holding it.
  std::map<std::string, std::pair<uint64_t, std::optional<std::string>>, std::less<>> accepted_;
  std::vector<Done> done_;
  Hooks hooks_;
  uint64_t lastSeq_ = 0, doneSeq_ = 0;
  bool stopping_ = false;
  unsigned tempCounter_ = 0;               ///< Writer thread only.
  std::vector<std::string> leftJournals_;  ///< Writer thread only: journals that could not be removed.
  std::thread writer_;                     ///< Last: it starts once everything it uses is made.
};

}  // namespace pf
