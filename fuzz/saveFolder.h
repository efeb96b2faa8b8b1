#pragma once
// The documents folder of the save files' fuzz targets: every input starts from a folder
// that holds only the file the input stands for, and a store of its own, so nothing one input
// leaves (a file set aside as corrupt, a file a reader wrote, the store's lock) is there for
// the next, and libFuzzer's leak check sees each input alone.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/store/Store.h"

namespace fuzzing {

class SaveFolder {
 public:
  explicit SaveFolder(std::string_view target)
      : dir_(scratch() / (std::string(target) + "-" + std::to_string(::getpid()))) {}
  ~SaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }

  /// Empties the folder, writes `bytes` as the file `name`, and opens a store on the folder.
  std::unique_ptr<pf::Store> storeWith(std::string_view name, const uint8_t* bytes, size_t size) const {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_, ec);
    {
      std::ofstream out(dir_ / std::string(name), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    return std::make_unique<pf::Store>(dir_, pf::LogSink{});
  }

 private:
  /// In memory where the system has such a folder: the store syncs every file it saves.
  static std::filesystem::path scratch() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
  }

  std::filesystem::path dir_;
};

/// The input's first byte picks one of `count` files; the rest is the file's content.
struct PickedFile {
  size_t index = 0;
  const uint8_t* bytes = nullptr;
  size_t size = 0;
};
inline PickedFile pickFile(const uint8_t* data, size_t size, size_t count) {
  if (size == 0) return {};
  return {data[0] % count, data + 1, size - 1};
}

}  // namespace fuzzing
