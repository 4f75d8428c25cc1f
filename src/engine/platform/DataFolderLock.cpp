#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/Files.h"

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
  Release();
  const std::filesystem::path file = folder / kFileName;
  auto fail = [&](const std::string& why) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (error) *error = why;
    return false;
  };
  int err = InjectedFileFault(FileOp::Open, file);
  fd_ = err ? -1 : ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (!err && fd_ < 0) err = errno;
  if (err) return fail("cannot create the lock file " + file.string() + ": " + std::strerror(err));
  // flock locks belong to the open file, so a second run in the same process is refused too.
  err = InjectedFileFault(FileOp::Lock, file);
  if (!err && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) err = errno;
  if (err == EWOULDBLOCK)
    return fail("another game is running on the data folder " + folder.string() + " (one game per data folder)");
  if (err) return fail("cannot lock the data folder " + folder.string() + ": " + std::strerror(err));
  return true;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the last descriptor of the open file releases the lock
  fd_ = -1;
}

}  // namespace engine
