#pragma once
// The file layer: every read of outside input and every write of stored state goes through here.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace engine {

// What is read decides how large a file may be; anything larger is treated as damaged.
enum class FileKind {
  Document,  // stored preferences, save documents
  Settings,  // settings files
  Table,     // content tables and the merged configuration asset
  Script,    // automation scripts
  Asset,     // templates, scenes, clip data, pictures, sounds
};
size_t MaxFileBytes(FileKind kind);

enum class ReadStatus {
  Ok,
  Missing,     // nothing at that path
  NotRegular,  // a folder, FIFO, device, socket: never read (it could block or never end)
  TooLarge,    // over the cap of its kind
  Unreadable,  // there, but it cannot be opened or read
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // only when Ok
  std::string error;  // why not, for the log line (path included)

  bool ok() const { return status == ReadStatus::Ok; }
  // Something is at the path but its text cannot be had.
  bool damaged() const { return status != ReadStatus::Ok && status != ReadStatus::Missing; }
  explicit operator bool() const { return ok(); }
  std::string& operator*() { return bytes; }
  const std::string& operator*() const { return bytes; }
  std::string* operator->() { return &bytes; }
  const std::string* operator->() const { return &bytes; }
};

// Reads a regular file whole, refusing anything over the cap of `kind`. Never blocks on a FIFO.
ReadResult ReadFile(const std::filesystem::path& path, FileKind kind);

struct WriteResult {
  bool ok = false;
  std::string error;  // why not (logged already)
  explicit operator bool() const { return ok; }
};

// Writes to a unique temporary file in the same folder, flushes it to disk, renames it over the
// target and flushes the folder, so a crash (or a second writer) leaves the old file or the new
// one, never half of one. On failure the temporary file is removed and an error line is logged.
WriteResult WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes);

// Keeps a damaged file (or whatever is at the path) under a new unique name beside it:
// path + ".damaged", ".damaged.1", ... It never replaces anything and never deletes. Returns
// the new path, or empty (with an error line) when it could not be moved. `logMove` false
// leaves the warning of a move to the caller, which names what the file was (one line).
std::filesystem::path MoveAside(const std::filesystem::path& path, bool logMove = true);

// Removes temporary files that a writer killed mid-write left in `folder`. Only safe while no
// other process writes there (the caller holds the data-folder lock).
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Test seam: the system calls of the file layer that can be made to fail.
enum class FileOp { Open, Read, CreateTemp, Write, Sync, Close, Rename, SyncFolder, Lock };
// Answers the errno to fail `op` on `path` (the file the caller named) with, or 0 to let it run.
using FileFaultHook = std::function<int(FileOp op, const std::filesystem::path& path)>;
// A hook's answer for Sync and SyncFolder only: the flush to disk is skipped and counts as
// done. For in-process tests that write thousands of files and never crash mid-write.
constexpr int kSkipFlush = -1;

// Installs a fault hook while it lives (tests). Scopes nest; the innermost one answers.
class ScopedFileFaults {
 public:
  explicit ScopedFileFaults(FileFaultHook hook);
  ~ScopedFileFaults();
  ScopedFileFaults(const ScopedFileFaults&) = delete;
  ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;

 private:
  FileFaultHook previous_;
};

// The errno the installed hook answers for `op` (0 without a hook); the layer's own code and
// the data-folder lock ask it before each call.
int InjectedFileFault(FileOp op, const std::filesystem::path& path);

}  // namespace engine
