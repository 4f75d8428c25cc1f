// The file layer under hostile files, failing system calls (through the fault seam), two
// writers at once and a writer killed mid-write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/host/Host.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "support/Harness.h"

namespace fs = std::filesystem;
using engine::FileKind;
using engine::FileOp;
using engine::ReadStatus;
using testing_support::Put;
using testing_support::Slurp;
using testing_support::TempDir;

namespace {

// Iterating opens a descriptor of its own on /proc/self/fd, which is counted too. The figure is
// therefore good for comparing two calls, not as an absolute number.
size_t OpenDescriptors() {
  size_t n = 0;
  for (auto& e : fs::directory_iterator("/proc/self/fd")) (void)e, ++n;
  return n;
}

// Every name in the folder other than the ones listed.
std::vector<std::string> OtherFiles(const fs::path& dir, std::set<std::string> expected) {
  // Directory order is unspecified, so callers compare the result with an empty list or check the
  // names one by one.
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir))
    if (!expected.count(e.path().filename().string())) out.push_back(e.path().filename().string());
  return out;
}

// Fails one operation on one file with one errno.
engine::FileFaultHook FailOn(FileOp op, int err, fs::path only = {}) {
  // An empty path makes the fault hit that operation on any file. Returning 0 lets the call go
  // ahead. The captures are copies, so the hook stays valid after this function has returned.
  return [=](FileOp o, const fs::path& p) { return o == op && (only.empty() || p == only) ? err : 0; };
}
}  // namespace

TEST(FileRead, TellsMissingFromDamagedAndReadsOnlyRegularFilesWithinTheirCap) {
  TempDir dir;
  const fs::path d = dir.path();
  struct Case {
    const char* name;
    // The path is made by a function, so each file comes into being just before its own read in
    // the loop below.
    std::function<fs::path()> make;
    FileKind kind;
    ReadStatus expected;
  } cases[] = {
      {"a regular file", [&] { Put(d / "a", "text"); return d / "a"; }, FileKind::Document, ReadStatus::Ok},
      {"an empty file", [&] { Put(d / "e", ""); return d / "e"; }, FileKind::Document, ReadStatus::Ok},
      {"no file", [&] { return d / "none"; }, FileKind::Document, ReadStatus::Missing},
      {"below a file, not a folder", [&] { Put(d / "f", "x"); return d / "f" / "g"; }, FileKind::Document, ReadStatus::Missing},
      {"a dangling link", [&] { fs::create_symlink(d / "gone", d / "dl"); return d / "dl"; }, FileKind::Document, ReadStatus::Missing},
      {"a folder", [&] { fs::create_directory(d / "dir"); return d / "dir"; }, FileKind::Document, ReadStatus::NotRegular},
      {"a FIFO (never blocks)", [&] { ::mkfifo((d / "fifo").c_str(), 0644); return d / "fifo"; }, FileKind::Document, ReadStatus::NotRegular},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", d / "zero"); return d / "zero"; }, FileKind::Asset, ReadStatus::NotRegular},
      {"one byte over the cap", [&] {
         Put(d / "big", "");
         // Growing an empty file sets its size without writing that many bytes from the test. One
         // byte more than the cap must already be refused.
         fs::resize_file(d / "big", engine::MaxFileBytes(FileKind::Document) + 1);
         return d / "big";
       }, FileKind::Document, ReadStatus::TooLarge},
      {"exactly the cap", [&] {
         Put(d / "cap", "");
         // The cap itself is still allowed: a file of exactly MaxFileBytes reads as Ok, and its
         // full length must come back.
         fs::resize_file(d / "cap", engine::MaxFileBytes(FileKind::Settings));
         return d / "cap";
       }, FileKind::Settings, ReadStatus::Ok},
  };
  for (auto& c : cases) {
    fs::path p = c.make();
    engine::ReadResult r = engine::ReadFile(p, c.kind);
    EXPECT_EQ(r.status, c.expected) << c.name << ": " << r.error;
    if (c.expected == ReadStatus::Ok) {
      EXPECT_TRUE(r.error.empty()) << c.name;
      // This also covers the empty file, where 0 bytes is a complete and successful read.
      EXPECT_EQ(r.bytes.size(), fs::file_size(p)) << c.name;
    } else {
      // A failed read hands out no partial content, and its error names the path. Of the failures
      // here, a missing file is the one that does not count as damaged, so a caller can tell
      // "start fresh" from "something is there but cannot be used".
      EXPECT_TRUE(r.bytes.empty()) << c.name;
      EXPECT_NE(r.error.find(p.string()), std::string::npos) << c.name << ": " << r.error;
      EXPECT_EQ(r.damaged(), c.expected != ReadStatus::Missing) << c.name;
    }
  }
  // The caps grow with what the kind of file holds.
  EXPECT_LT(engine::MaxFileBytes(FileKind::Document), engine::MaxFileBytes(FileKind::Table));
}

TEST(FileRead, AFileThatCannotBeOpenedOrReadIsNotMissing) {
  TempDir dir;
  const fs::path p = dir.path() / "prefs.json";
  Put(p, "{}");
  for (FileOp op : {FileOp::Open, FileOp::Read}) {
    // Open fails with EACCES and Read with EIO. Both must end as Unreadable, because treating them
    // as Missing would let a caller take an existing file for an absent one. The faults end with
    // each pass of the loop.
    engine::ScopedFileFaults faults(FailOn(op, op == FileOp::Open ? EACCES : EIO));
    engine::ReadResult r = engine::ReadFile(p, FileKind::Document);
    EXPECT_EQ(r.status, ReadStatus::Unreadable) << static_cast<int>(op);
    EXPECT_TRUE(r.damaged());
  }
  EXPECT_TRUE(engine::ReadFile(p, FileKind::Document).ok());  // the seam is gone with its scope
}

TEST(FileWrite, EveryFailingStepKeepsTheOldFileLeavesNoTemporaryAndLogs) {
  TempDir dir;
  const fs::path p = dir.path() / "doc";
  // Each row names the step that fails, the errno it fails with and the text expected both in the
  // returned error and in the log.
  struct Case {
    FileOp op;
    int err;
    const char* line;
  } cases[] = {
      {FileOp::CreateTemp, EROFS, "Cannot create a temporary file for"},  // a read-only folder
      {FileOp::CreateTemp, EACCES, "Cannot create a temporary file for"},
      {FileOp::Write, ENOSPC, "Cannot write"},
      {FileOp::Sync, EIO, "Cannot flush"},
      {FileOp::Close, EIO, "Cannot close"},
      {FileOp::Rename, EXDEV, "Cannot replace"},
  };
  for (auto& c : cases) {
    // The good write comes before the faults are set, so each row starts from a complete "old"
    // file whatever the previous row did.
    ASSERT_TRUE(engine::WriteFileAtomic(p, "old"));
    engine::LogCapture log;
    engine::WriteResult r;
    {
      // The fault is limited to the target path. Steps that work on the temporary file, such as
      // Write and Sync, must therefore report the target's path to the hook, or the fault would
      // not fire.
      engine::ScopedFileFaults faults(FailOn(c.op, c.err, p));
      r = engine::WriteFileAtomic(p, "new");
    }
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.error.find(c.line), std::string::npos) << r.error;
    EXPECT_TRUE(log.Contains(c.line, engine::LogLevel::Error)) << c.line;
    EXPECT_EQ(Slurp(p), "old") << c.line;
    // The folder must hold nothing but the document, so the temporary file has to be removed on
    // each of these failure paths.
    EXPECT_EQ(OtherFiles(dir.path(), {"doc"}), std::vector<std::string>{}) << c.line;
  }
}

TEST(FileWrite, AFolderThatCannotBeFlushedIsReportedAfterTheRename) {
  TempDir dir;
  const fs::path p = dir.path() / "doc";
  ASSERT_TRUE(engine::WriteFileAtomic(p, "old"));
  engine::ScopedFileFaults faults(FailOn(FileOp::SyncFolder, EIO));
  engine::WriteResult r = engine::WriteFileAtomic(p, "new");
  // Here a false result does not mean that the old text is still in place. The rename has already
  // happened, so a caller must not conclude from the failure that nothing changed.
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Cannot flush the folder"), std::string::npos) << r.error;
  EXPECT_EQ(Slurp(p), "new");  // the rename stands; only its durability is in doubt
  EXPECT_EQ(OtherFiles(dir.path(), {"doc"}), std::vector<std::string>{});
}

TEST(FileWrite, AFailingFlushLeaksNoDescriptor) {
  TempDir dir;
  const fs::path p = dir.path() / "doc";
  // The baseline is taken before the first write, so descriptors kept by failing and by successful
  // writes would both show in the final comparison.
  const size_t before = OpenDescriptors();
  {
    engine::ScopedFileFaults faults(FailOn(FileOp::Sync, EIO));
    engine::LogCapture quiet;
    // One descriptor lost per failed write would raise the count by 500.
    for (int i = 0; i < 500; ++i) ASSERT_FALSE(engine::WriteFileAtomic(p, "x"));
  }
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(engine::WriteFileAtomic(p, std::to_string(i)));
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST(FileWrite, KeepsTheModeStoredFilesAlwaysHad) {
  TempDir dir;
  ASSERT_TRUE(engine::WriteFileAtomic(dir.path() / "sub" / "doc", "x"));  // makes the folder too
  // The expected mode is 0644: read and write for the owner, read for group and others. The mask
  // drops bits outside the permission set before comparing.
  EXPECT_EQ(fs::status(dir.path() / "sub" / "doc").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(FileWrite, TwoWritersOnOneFileNeverShowAHalfWrittenFile) {
  TempDir dir;
  const fs::path p = dir.path() / "doc";
  // The texts differ in both letter and length, so a file cut short or mixed from the two writers
  // equals neither.
  const std::string a(20000, 'a'), b(30000, 'b');
  ASSERT_TRUE(engine::WriteFileAtomic(p, a));
  std::atomic<bool> stop{false};
  std::atomic<int> failed{0}, torn{0};
  // Each thread runs its own copy of this lambda and of its text, but the path and the failure
  // counter are shared by reference, which is why the counter is atomic.
  auto writer = [&](const std::string& text) {
    for (int i = 0; i < 200; ++i)
      if (!engine::WriteFileAtomic(p, text)) ++failed;
  };
  std::thread reader([&] {
    while (!stop) {
      auto r = engine::ReadFile(p, FileKind::Document);
      // A failed read counts as torn as well, so a moment in which the file is absent between two
      // writes would also fail the test.
      if (!r.ok() || (*r != a && *r != b)) ++torn;
    }
  });
  std::thread w1(writer, a), w2(writer, b);
  w1.join();
  w2.join();
  // The reader is stopped after both writers have been joined, so it keeps reading through all 400
  // writes. It is joined in turn before the counters are checked and the locals it refers to go
  // away.
  stop = true;
  reader.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(OtherFiles(dir.path(), {"doc"}), std::vector<std::string>{});
}

TEST(FileWrite, AWriterKilledAtRandomInstantsLeavesTheOldTextOrTheNew) {
  TempDir dir;
  const fs::path p = dir.path() / "doc";
  // Texts of different lengths, so that a torn file cannot look like either.
  const std::string oldText(40000, 'o'), newText(60000, 'n');
  // The fixed seed repeats the same series of delays, although where each kill lands in the
  // child's work still depends on scheduling.
  std::mt19937 rng(20240611);
  int sawNew = 0;
  for (int kill = 0; kill < 40; ++kill) {
    ASSERT_TRUE(engine::WriteFileAtomic(p, oldText));
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must never leave this loop, or it would carry on with the rest of the test as a
    // second process. It writes the new text first (i = 0) and then alternates with the old.
    if (pid == 0) {
      // The child writes the new text over and over until it is killed.
      for (int i = 0;; ++i) engine::WriteFileAtomic(p, i % 2 ? oldText : newText);
    }
    // The delay is between 0 and 8 ms, so kills can fall before, during or after a write.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    // The child is reaped before the file is read. From here on nobody else writes in the folder,
    // and what is found is the state the kill left.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::string text = Slurp(p);
    ASSERT_TRUE(text == oldText || text == newText) << "kill " << kill << ": " << text.size() << " bytes";
    if (text == newText) ++sawNew;
    // What the killed writer left behind is only ever its own temporary file.
    for (auto& name : OtherFiles(dir.path(), {"doc"})) EXPECT_EQ(name.rfind("doc.tmp.", 0), 0u) << name;
    // Cleaning up in each round keeps leftovers from piling up and shows that the names a killed
    // writer leaves are ones the cleanup recognises.
    engine::RemoveStaleTemporaries(dir.path());
    EXPECT_EQ(OtherFiles(dir.path(), {"doc"}), std::vector<std::string>{});
  }
  EXPECT_GT(sawNew, 0);  // the kills did land after completed writes, too
}

TEST(FileMoveAside, KeepsEveryDamagedFileUnderANewNameAndNeverReplaces) {
  TempDir dir;
  const fs::path p = dir.path() / "prefs.json";
  Put(p, "first");
  // The first free name is taken: ".damaged", then ".damaged.1", ".damaged.2" and so on. Earlier
  // copies keep their content, as the two reads below confirm.
  EXPECT_EQ(engine::MoveAside(p), fs::path(p.string() + ".damaged"));
  Put(p, "second");
  EXPECT_EQ(engine::MoveAside(p), fs::path(p.string() + ".damaged.1"));
  EXPECT_EQ(Slurp(p.string() + ".damaged"), "first");
  EXPECT_EQ(Slurp(p.string() + ".damaged.1"), "second");
  // Whatever sits at the path moves: a folder, a FIFO.
  fs::create_directory(p);
  EXPECT_EQ(engine::MoveAside(p), fs::path(p.string() + ".damaged.2"));
  ::mkfifo(p.c_str(), 0644);
  EXPECT_EQ(engine::MoveAside(p), fs::path(p.string() + ".damaged.3"));
  // symlink_status looks at the path itself, so even a dangling link left there would count as
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(p)));

  // When it cannot move, nothing is lost and the caller hears of it.
  Put(p, "third");
  engine::LogCapture log;
  engine::ScopedFileFaults faults(FailOn(FileOp::Rename, EROFS));
  // An empty path is the failure signal. The file stays under its original name with its content
  // unchanged.
  EXPECT_EQ(engine::MoveAside(p), fs::path());
  EXPECT_EQ(Slurp(p), "third");
  EXPECT_TRUE(log.Contains("Cannot move aside", engine::LogLevel::Error));
}

TEST(FileTemporaries, OnlyUnfinishedWritesAreRemoved) {
  TempDir dir;
  // Two of the six names go: those with a name, then ".tmp.", then six characters. "notes.tmp.txt"
  // has just three characters after the marker, and ".tmp.abcdef" has nothing before it, so both
  // stay.
  for (const char* name : {"prefs.json", "prefs.json.tmp.Ab12Cd", "bassDataTest2Bag.tmp.x9Y8z7", "notes.tmp.txt",
                           "prefs.json.damaged", ".tmp.abcdef"})
    Put(dir.path() / name, "x");
  engine::RemoveStaleTemporaries(dir.path());
  std::set<std::string> left;
  for (auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"prefs.json", "notes.tmp.txt", "prefs.json.damaged", ".tmp.abcdef"}));
}

TEST(DataFolder, OneHolderAtATime) {
  TempDir dir;
  // Both locks live in one process, so the refusal must work between two objects here and not just
  // between processes.
  engine::DataFolderLock first, second;
  std::string why;
  ASSERT_TRUE(first.Acquire(dir.path(), &why)) << why;
  EXPECT_FALSE(second.Acquire(dir.path(), &why));
  EXPECT_NE(why.find("another game is running on the data folder " + dir.path().string()), std::string::npos) << why;
  // Releasing is enough for another holder to get in; the first object need not be destroyed.
  first.Release();
  EXPECT_TRUE(second.Acquire(dir.path(), &why)) << why;

  engine::DataFolderLock third;
  // Creating the lock file passes through the same fault seam as the file functions. The message
  // must differ from the one for a folder in use, since the remedy differs.
  engine::ScopedFileFaults faults(FailOn(FileOp::Open, EROFS));
  EXPECT_FALSE(third.Acquire(dir.path() / "elsewhere", &why));
  EXPECT_NE(why.find("cannot create the lock file"), std::string::npos) << why;
}

TEST(DataFolder, ASecondGameOnTheSameFolderRefusesToStartAndTouchesNothing) {
  testing_support::Harness first({.assetsDir = testing_support::FixturePath("engine")});
  ASSERT_TRUE(first.Boot());
  first.runtime().prefs().SetString("owner", "first");
  // The content is taken after the first game's write, so anything the second game stores later
  // would show up as a difference.
  const std::string stored = Slurp(first.dataDir() / "prefs.json");

  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("engine");
  o.dataDir = first.dataDir();
  testing_support::Harness second(o);
  EXPECT_FALSE(second.Boot());
  EXPECT_TRUE(second.log().Contains("Start refused: another game is running on the data folder", engine::LogLevel::Error));
  // Even after a refused start the runtime accepts calls, so a preference set now must not reach
  // the file that belongs to the first game. Running it headless returns 1.
  second.runtime().prefs().SetString("owner", "second");
  EXPECT_EQ(engine::RunHeadless(second.runtime()), 1);
  EXPECT_EQ(Slurp(first.dataDir() / "prefs.json"), stored);
}
