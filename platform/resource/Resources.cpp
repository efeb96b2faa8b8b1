/*
 * Turns resource-relative names into paths under the root and reads the files there. exists and
 * readText both go through resolve, which applies isSafeRelative before joining, so a refused name
 * never reaches the file system.
 */
#include "platform/resource/Resources.h"

#include <fstream>
#include <string>

namespace pf {

bool Resources::isSafeRelative(std::string_view rel) {
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string_view::npos ||
      rel.find('\0') != std::string_view::npos || rel.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= rel.size()) {
    const size_t end = rel.find('/', start);
    const std::string_view part = rel.substr(start, end == std::string_view::npos ? rel.size() - start : end - start);
    // Only a whole part equal to ".." is refused; "a..b" passes.
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view rel) const {
  if (!isSafeRelative(rel)) return std::nullopt;
  return root_ / std::filesystem::path(std::string(rel));
}

bool Resources::exists(std::string_view rel) const {
  auto p = resolve(rel);
  std::error_code ec;
  // The error_code overload reports failure as false instead of throwing.
  return p && std::filesystem::is_regular_file(*p, ec);
}

std::optional<std::string> Resources::readText(std::string_view rel) const {
  auto p = resolve(rel);
  if (!p) return std::nullopt;
  // Read in one piece at its size: the font is some 17 MB, and a stream copy of it grows and
  // copies its buffer many times.
  std::ifstream in(*p, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string text(static_cast<size_t>(size), '\0');
  in.seekg(0);
  // A short read yields nothing rather than partial text, while an empty file yields an empty
  // string.
  if (!in.read(text.data(), size)) return std::nullopt;
  return text;
}

}  // namespace pf
