#pragma once
// The resource folder and the one rule for paths into it: a path is relative to the
// resource folder and may not leave it (no absolute paths, no "..", no backslashes).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }

  /// The file for a resource-relative path, or nothing when the path would leave the folder.
  std::optional<std::filesystem::path> resolve(std::string_view relative) const;
  /// Whether a resource-relative path is well-formed and names an existing file.
  bool exists(std::string_view relative) const;
  /// Reads a whole file; nothing when refused or unreadable.
  std::optional<std::string> readText(std::string_view relative) const;

  /// True for a relative path that stays inside its folder.
  static bool isSafeRelative(std::string_view relative);

 private:
  std::filesystem::path root_;
};

}  // namespace pf
