#include "platform/resource/Resources.h"

#include <fstream>
#include <sstream>

namespace pf {

bool Resources::isSafeRelative(std::string_view rel) {
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string_view::npos ||
      rel.find('\0') != std::string_view::npos || rel.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= rel.size()) {
    const size_t end = rel.find('/', start);
    const std::string_view part = rel.substr(start, end == std::string_view::npos ? rel.size() - start : end - start);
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
  return p && std::filesystem::is_regular_file(*p, ec);
}

std::optional<std::string> Resources::readText(std::string_view rel) const {
  auto p = resolve(rel);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace pf
