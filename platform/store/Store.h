#pragma once
// The save store: named JSON files in the documents folder.
//
// The folder is the one it is given (the App's AppOptions::documentsDir), else
// $XDG_DATA_HOME/stagearts/, else ~/.local/share/stagearts/; it is created on first use.
//
// A save is atomic: the text goes to a temporary file in the same folder, is flushed and
// synced to the disk, then renamed over the old file (and the folder synced), so a crash at
// any moment leaves either the old file or the new one, never half of one. Temporary files
// that a crash left behind are deleted when the folder is first used.
//
// A file that does not parse as JSON is moved aside as "<name>.corrupt-<time>" with a log
// line saying so, and loads as a failure ("monney.json: not valid JSON (...)"), as a missing
// file does ("monney.json: missing"); it never stops the game.
//
// Names are plain file names ("monney.json"). A name that is empty, ".", "..", starts with
// "." (reserved for temporary files), or holds a '/', a '\\' or a NUL is refused with a log
// line: save returns false and load a failure.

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
  /// `documentsDir` empty: the user's data folder. Every refusal and I/O error goes to `log`.
  Store(std::filesystem::path documentsDir, LogSink log);

  /// Writes `value` as the file `name`; false (and a log line) when refused or on an I/O error.
  bool save(std::string_view name, const nlohmann::json& value);
  /// The parsed file; a failure naming the file when it is missing, unreadable, corrupt or the
  /// name is refused (the save files' loader: callers read a failure as "no file").
  Result<nlohmann::json> load(std::string_view name);
  /// Whether a file of that name exists (refused names: false).
  bool exists(std::string_view name);

  /// The documents folder, created when missing; empty when it cannot be made.
  const std::filesystem::path& folder();
  /// Whether `name` is a plain file name the store accepts.
  static bool validName(std::string_view name);

  /// Test hook: runs after the temporary file is written and synced, before the rename.
  /// Returning false stops the save there, as a crash at that moment would.
  std::function<bool(const std::filesystem::path& temp)> beforeRename;

 private:
  std::optional<std::filesystem::path> pathFor(std::string_view name, const char* op);
  void moveAside(const std::filesystem::path& file, const std::string& why);
  void removeStaleTemps();

  LogSink log_;
  std::filesystem::path asked_;  ///< The folder given; empty for the user's data folder.
  std::filesystem::path folder_;
  bool opened_ = false;
  unsigned tempCounter_ = 0;
};

}  // namespace pf
