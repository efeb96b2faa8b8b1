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

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Result.h"

namespace pf {

class Store {
 public:
  /// No save file of the game comes near this size; a larger file is damage, not data.
  static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

  /// `documentsDir` empty: the user's data folder. Every refusal and I/O error goes to `log`.
  Store(std::filesystem::path documentsDir, LogSink log);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// Writes `value` as the file `name`; false (and a log line) when refused or on an I/O error.
  bool save(std::string_view name, const nlohmann::json& value);
  /// The parsed file; a failure naming the file when it is missing, unreadable, corrupt or the
  /// name is refused (the save files' loader: callers read a failure as "no file").
  Result<nlohmann::json> load(std::string_view name);
  /// Whether a file of that name exists (refused names: false).
  bool exists(std::string_view name);
  /// Deletes the file `name`; true when it is gone afterwards (also when there was none).
  bool remove(std::string_view name);

  /// Whether another running game holds the documents folder (the store then touches nothing).
  bool inUseElsewhere();
  /// Where the store reports; readers of save files report what they make of a file here too.
  const LogSink& log() const { return log_; }

  /// The documents folder, created when missing; empty when it cannot be made.
  const std::filesystem::path& folder();
  /// Whether `name` is a plain file name the store accepts.
  static bool validName(std::string_view name);

  /// Test hooks: run after the temporary file is written and synced, before the rename, and
  /// before a file is deleted. Returning false stops there, as a crash at that moment would.
  std::function<bool(const std::filesystem::path& temp)> beforeRename;
  std::function<bool(const std::filesystem::path& file)> beforeRemove;

 private:
  std::optional<std::filesystem::path> pathFor(std::string_view name, const char* op);
  void moveAside(const std::filesystem::path& file, const std::string& why);
  /// Takes the folder's lock; false when another game holds it.
  bool lockFolder(const std::filesystem::path& dir);
  void removeStaleTemps();

  LogSink log_;
  std::filesystem::path asked_;  ///< The folder given; empty for the user's data folder.
  std::filesystem::path folder_;
  bool opened_ = false;
  bool inUseElsewhere_ = false;
  int lockFd_ = -1;  ///< The open lock file while the store holds the folder.
  unsigned tempCounter_ = 0;
};

}  // namespace pf
