#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr size_t kMiB = size_t{1} << 20;
// The temporary file of a write is the target's name, this, and mkstemp's six characters.
constexpr const char* kTempInfix = ".tmp.";
constexpr size_t kTempRandomChars = 6;

std::mutex& FaultMutex() {
  static std::mutex m;
  return m;
}
FileFaultHook& FaultHook() {
  static FileFaultHook hook;
  return hook;
}

std::string Why(int err) { return std::strerror(err); }

// Closes a descriptor once, on every path out of a scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // 0, or the errno of a failed close (the descriptor is released either way on Linux).
  int Close(const std::filesystem::path& named = {}) {
    if (fd_ < 0) return 0;
    int rc = ::close(fd_);
    int err = rc == 0 ? 0 : errno;
    fd_ = -1;
    if (err == EINTR) err = 0;  // the descriptor is gone; nothing to retry
    if (int f = named.empty() ? 0 : InjectedFileFault(FileOp::Close, named)) err = f;
    return err;
  }

 private:
  int fd_;
};

// Runs a system call unless the seam fails it; answers 0 or the errno.
template <typename Call>
int Checked(FileOp op, const std::filesystem::path& named, Call call) {
  if (int f = InjectedFileFault(op, named)) return f == kSkipFlush && (op == FileOp::Sync || op == FileOp::SyncFolder) ? 0 : f;
  while (call() != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool IsTemporaryName(const std::string& name) {
  size_t at = name.rfind(kTempInfix);
  if (at == std::string::npos || at == 0 || name.size() != at + std::strlen(kTempInfix) + kTempRandomChars) return false;
  for (size_t i = name.size() - kTempRandomChars; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}
}  // namespace

size_t MaxFileBytes(FileKind kind) {
  switch (kind) {
    case FileKind::Document: return 4 * kMiB;
    case FileKind::Settings: return 1 * kMiB;
    case FileKind::Table: return 64 * kMiB;
    case FileKind::Script: return 4 * kMiB;
    case FileKind::Asset: return 256 * kMiB;
  }
  return 0;
}

int InjectedFileFault(FileOp op, const std::filesystem::path& path) {
  std::lock_guard lock(FaultMutex());
  return FaultHook() ? FaultHook()(op, path) : 0;
}

ScopedFileFaults::ScopedFileFaults(FileFaultHook hook) {
  std::lock_guard lock(FaultMutex());
  previous_ = std::exchange(FaultHook(), std::move(hook));
}
ScopedFileFaults::~ScopedFileFaults() {
  std::lock_guard lock(FaultMutex());
  FaultHook() = std::move(previous_);
}

ReadResult ReadFile(const std::filesystem::path& path, FileKind kind) {
  ReadResult r;
  const size_t cap = MaxFileBytes(kind);
  auto fail = [&](ReadStatus status, const std::string& why) {
    r.status = status;
    r.bytes.clear();
    r.error = path.string() + ": " + why;
    return r;
  };
  // Non-blocking, so that opening a FIFO does not wait for a writer; only regular files are read.
  int err = InjectedFileFault(FileOp::Open, path);
  Descriptor fd(err ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!err && !fd.valid()) err = errno;
  if (err == ENOENT || err == ENOTDIR) return fail(ReadStatus::Missing, "no such file");
  if (err) return fail(ReadStatus::Unreadable, "cannot open: " + Why(err));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fail(ReadStatus::Unreadable, "cannot read: " + Why(errno));
  if (!S_ISREG(st.st_mode)) return fail(ReadStatus::NotRegular, "not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > cap)
    return fail(ReadStatus::TooLarge, "larger than " + std::to_string(cap) + " bytes");
  r.bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[64 * 1024];
  while (true) {
    if (int f = InjectedFileFault(FileOp::Read, path)) return fail(ReadStatus::Unreadable, "cannot read: " + Why(f));
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadStatus::Unreadable, "cannot read: " + Why(errno));
    }
    if (n == 0) break;
    // The file may grow while it is read: the cap holds for what is read, not for what stat said.
    if (r.bytes.size() + static_cast<size_t>(n) > cap)
      return fail(ReadStatus::TooLarge, "larger than " + std::to_string(cap) + " bytes");
    r.bytes.append(buf, static_cast<size_t>(n));
  }
  r.status = ReadStatus::Ok;
  return r;
}

WriteResult WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes) {
  WriteResult result;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  std::string tmpl = (folder / path.filename()).string() + kTempInfix + std::string(kTempRandomChars, 'X');
  bool tempExists = false;
  auto fail = [&](const std::string& what, int err) {
    if (tempExists) ::unlink(tmpl.c_str());
    result.ok = false;
    result.error = what + " " + path.string() + ": " + Why(err);
    Log::Error(result.error);
    return result;
  };

  int err = InjectedFileFault(FileOp::CreateTemp, path);
  Descriptor fd(err ? -1 : ::mkostemp(tmpl.data(), O_CLOEXEC));
  if (!err && !fd.valid()) err = errno;
  if (err) return fail("Cannot create a temporary file for", err);
  tempExists = true;
  // mkstemp makes the file private; stored files keep the mode they always had.
  ::fchmod(fd.get(), 0644);

  size_t done = 0;
  while (done < bytes.size()) {
    if (int f = InjectedFileFault(FileOp::Write, path)) return fail("Cannot write", f);
    ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("Cannot write", errno);
    }
    done += static_cast<size_t>(n);
  }
  if (int e = Checked(FileOp::Sync, path, [&] { return ::fsync(fd.get()); })) return fail("Cannot flush", e);
  if (int e = fd.Close(path)) return fail("Cannot close", e);
  if (int e = Checked(FileOp::Rename, path, [&] { return ::rename(tmpl.c_str(), path.c_str()); }))
    return fail("Cannot replace", e);
  tempExists = false;

  // The rename is durable only once the folder's entry is on disk too.
  err = InjectedFileFault(FileOp::SyncFolder, path);
  if (err == kSkipFlush) {
    result.ok = true;
    return result;
  }
  Descriptor dir(err ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!err && !dir.valid()) err = errno;
  if (!err) err = Checked(FileOp::SyncFolder, path, [&] { return ::fsync(dir.get()); });
  // Some file systems cannot flush a folder; the rename itself is done and stays.
  if (err && err != EINVAL && err != ENOTSUP) return fail("Cannot flush the folder of", err);
  result.ok = true;
  return result;
}

std::filesystem::path MoveAside(const std::filesystem::path& path, bool logMove) {
  for (int i = 0; i < 1000; ++i) {
    std::filesystem::path target = path;
    target += ".damaged" + (i ? "." + std::to_string(i) : std::string());
    // No-replace rename: a name taken in the meantime is skipped, never overwritten.
    int err = Checked(FileOp::Rename, path, [&] { return ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE); });
    if (err == EINVAL || err == ENOSYS) {
      // A file system without no-replace renames: a hard link refuses an existing name too.
      err = Checked(FileOp::Rename, path, [&] { return ::link(path.c_str(), target.c_str()); });
      if (!err && ::unlink(path.c_str()) != 0) err = errno;
    }
    if (err == EEXIST) continue;
    if (err) {
      Log::Error("Cannot move aside " + path.string() + ": " + Why(err));
      return {};
    }
    if (logMove) Log::Warning("Moved the unreadable file " + path.string() + " to " + target.string());
    return target;
  }
  Log::Error("Cannot move aside " + path.string() + ": every spare name is taken");
  return {};
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2) || !IsTemporaryName(it->path().filename().string())) continue;
    if (std::filesystem::remove(it->path(), ec2)) Log::Debug("Removed the unfinished write " + it->path().string());
  }
}

}  // namespace engine
