#pragma once
// One game per data folder: an exclusive lock on a lock file in the folder, held for the run.
// Two games writing the same files would undo each other's writes.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock without waiting; false, with the reason in `error`, when another process
  // (or another run in this one) holds it or the lock file cannot be made.
  bool Acquire(const std::filesystem::path& folder, std::string* error);
  void Release();
  bool held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = ".lock";

 private:
  int fd_ = -1;
};

}  // namespace engine
