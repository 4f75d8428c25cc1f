#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {

bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Cannot write " + tmp.string() + ": " + std::strerror(errno));
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Log::Error("Cannot flush " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
  for (int i = 0; i < 1000; ++i) {
    std::filesystem::path target = path;
    target += ".damaged" + (i ? "." + std::to_string(i) : std::string());
    std::error_code ec;
    if (std::filesystem::exists(target, ec)) continue;
    std::filesystem::rename(path, target, ec);
    if (ec) {
      Log::Error("Cannot move aside " + path.string() + ": " + ec.message());
      return {};
    }
    Log::Warning("Moved the unreadable file " + path.string() + " to " + target.string());
    return target;
  }
  return {};
}

}  // namespace engine
