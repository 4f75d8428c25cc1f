// The readers of outside input in the engine, each with a table of hostile inputs and the
// outcome every one of them gets: stored preferences, settings files, scripts, options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/host/Host.h"
#include "engine/host/Options.h"
#include "engine/host/ScriptRunner.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "support/Harness.h"

namespace fs = std::filesystem;
using engine::FileOp;
using testing_support::FixturePath;
using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::Put;
using testing_support::Slurp;
using testing_support::TempDir;

namespace {
// Nested(3) gives "[[[]]]". The brackets balance, so depth is the only thing a parser can object
// to; 60000 levels take just 120000 bytes of text.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }
}  // namespace

// A row puts something at prefs.json, loads it with or without injected faults, and writes one key
// straight away. The checks then look at three places: the log, the file moved aside, and what a
// second load of prefs.json finds.
TEST(HostilePreferences, EachDamagedFileIsLoggedAndKeptAndNothingStoredIsOverwritten) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;  // what sits at prefs.json
    // Asked with an operation and a path; it returns the errno to fail with, or 0 to let the
    // operation through. Rows that leave it empty run against the plain file system.
    engine::FileFaultHook faults;
    bool damaged;   // an error line, the file is no longer read
    bool aside;     // moved to prefs.json.damaged
    bool writable;  // later writes go to prefs.json
  };
  // The text is captured by value because the returned lambda runs later, in the loop, long after
  // the parameter t is gone.
  auto text = [](std::string t) { return [t](const fs::path& p) { Put(p, t); }; };
  // Matches one operation on the exact name prefs.json, so work on prefs.json.damaged or other
  // names is not disturbed. fail(FileOp::Open, EACCES), for instance, returns EACCES for opening
  // prefs.json and 0 for reading it.
  auto fail = [](FileOp op, int err) {
    return [=](FileOp o, const fs::path& p) { return o == op && p.filename() == "prefs.json" ? err : 0; };
  };
  // The first hook wins when it returns an errno, otherwise the second decides. The first may be
  // called twice for one operation, so a hook combined here must give the same answer each time.
  auto both = [](engine::FileFaultHook a, engine::FileFaultHook b) {
    return [=](FileOp o, const fs::path& p) { return a(o, p) ? a(o, p) : b(o, p); };
  };
  // The rows run from usable input, through bad content, to things that are not regular files, to
  // injected errors. In the row over the size cap the filler alone is as long as the cap, and the
  // eight characters of JSON around it push the file past it. The last row also fails the rename,
  // so the file can neither be read nor moved out of the way, and writing has to stop.
  const Case cases[] = {
      {"no file (a first start)", [](const fs::path&) {}, {}, false, false, true},
      {"a good file", text(R"({"k":"v"})"), {}, false, false, true},
      {"not JSON", text("{not json"), {}, true, true, true},
      {"an empty file", text(""), {}, true, true, true},
      {"not an object", text("[1,2]"), {}, true, true, true},
      {"nested 60000 deep", text(Nested(60000)), {}, true, true, true},
      {"nested 60000 deep inside an object", text("{\"k\":" + Nested(60000) + "}"), {}, true, true, true},
      {"a number beyond double range", text(R"({"k":1e400})"), {}, true, true, true},
      {"over the size cap", text("{\"k\":\"" + std::string(engine::MaxFileBytes(engine::FileKind::Document), 'x') + "\"}"),
       {}, true, true, true},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, {}, true, true, true},
      {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, {}, true, true, true},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, {}, true, true, true},
      {"a file that cannot be opened", text(R"({"k":"v"})"), fail(FileOp::Open, EACCES), true, true, true},
      {"a file that cannot be read", text(R"({"k":"v"})"), fail(FileOp::Read, EIO), true, true, true},
      {"unreadable and not movable", text(R"({"k":"v"})"), both(fail(FileOp::Open, EACCES), fail(FileOp::Rename, EROFS)),
       true, false, false},
  };
  // Each row gets its own folder, so a .damaged file from one row cannot satisfy the check of the
  // next.
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    c.make(file);
    // Taken before any fault is installed, and only from a regular file: reading the FIFO would
    // block without a writer, and /dev/zero has no end. is_regular_file follows links, so the link
    // to /dev/zero is skipped too.
    const std::string before = fs::is_regular_file(file) ? Slurp(file) : "";
    engine::LogCapture log;
    engine::Prefs prefs;
    {
      // The faults last only to the end of this block. The checks below and the second load
      // therefore see the real file, even in rows where opening or reading it was made to fail.
      std::optional<engine::ScopedFileFaults> faults;
      if (c.faults) faults.emplace(c.faults);
      prefs.Open(file);
      // The first write after the load: never over a file that could not be read.
      prefs.SetString("after", "1");
    }
    EXPECT_EQ(log.Contains("Stored preferences are damaged: " + file.string(), engine::LogLevel::Error), c.damaged) << c.name;
    // symlink_status looks at the name itself, so what counts for the link row is that the link
    // was moved, not what it points to.
    EXPECT_EQ(fs::exists(fs::symlink_status(file.string() + ".damaged")), c.aside) << c.name;
    // Only a regular file has bytes to compare; the folder, the FIFO and the link are checked by
    // name alone.
    if (c.aside && fs::is_regular_file(file.string() + ".damaged")) {
      EXPECT_EQ(Slurp(file.string() + ".damaged"), before) << c.name;
    }
    EXPECT_EQ(prefs.writable(), c.writable) << c.name;
    if (c.writable) {
      // The first Prefs is still alive here, so the value must have reached the disk through the
      // write itself and not through a destructor.
      engine::Prefs again;
      again.Open(file);
      EXPECT_EQ(again.GetString("after"), "1") << c.name;
      // A damaged file's keys are in the file moved aside, not in the fresh preferences.
      const bool keptKeys = !c.damaged && !before.empty();
      // Only the good file keeps "k". In the rows with an injected open or read error the file did
      // hold it, but it went aside with the rest, so the fresh preferences must not show it.
      EXPECT_EQ(again.GetString("k"), keptKeys ? "v" : "") << c.name;
    } else {
      EXPECT_EQ(Slurp(file), before) << c.name;
      // One refused write gives one line. The file keeps the bytes it had before the load.
      EXPECT_EQ(log.Count("Not writing the stored preferences over the unreadable"), 1u) << c.name;
    }
  }
}

// Rows with an expected line must refuse the start, name the reason in the log and leave no
// preferences behind; the others must boot.
TEST(HostileSettings, AnUnusableSettingsFileOrALimitOutOfRangeRefusesTheStart) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* line;  // in the refusal; empty: the start goes on
  };
  auto text = [](std::string t) { return [t](const fs::path& p) { Put(p, t); }; };
  // Wraps one or more members into the http object: "timeoutSeconds":0 becomes
  // {"http":{"timeoutSeconds":0}}. The member text carries its own quotes, which is how a row can
  // pass "30" as a string.
  auto http = [&](const char* member) { return text(std::string(R"({"http":{)") + member + "}}"); };
  // The limits are tried on both sides of their edges: 1 and 300 seconds pass while 0 and 301 do
  // not, and 1024 and 1073741824 bytes pass while 1023 and 1073741825 do not. The body cap 1.5e6
  // has a whole value but is still refused, because it is written as a floating-point number.
  const Case cases[] = {
      {"a missing file", [](const fs::path&) {}, "Settings file not found"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "Settings file cannot be read"},
      {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "Settings file cannot be read"},
      {"an empty file", text(""), "Settings file is not a JSON object"},
      {"malformed", text(R"({"http": )"), "Settings file is not a JSON object"},
      {"not an object", text("[]"), "Settings file is not a JSON object"},
      {"nested 60000 deep", text("{\"a\":" + Nested(60000) + "}"), "nested deeper than 64 levels"},
      {"a number beyond double range", text(R"({"a":1e400})"), "Settings file is not a JSON object"},
      {"over the size cap", text("{\"a\":\"" + std::string(engine::MaxFileBytes(engine::FileKind::Settings), 'x') + "\"}"),
       "Settings file cannot be read"},
      {"time-out -5", http(R"("timeoutSeconds":-5)"), "http.timeoutSeconds must be a number of seconds from 1 to 300"},
      {"time-out 0", http(R"("timeoutSeconds":0)"), "http.timeoutSeconds"},
      {"time-out 0.0001", http(R"("timeoutSeconds":0.0001)"), "http.timeoutSeconds"},
      {"time-out 1e308", http(R"("timeoutSeconds":1e308)"), "http.timeoutSeconds"},
      {"time-out 301", http(R"("timeoutSeconds":301)"), "http.timeoutSeconds"},
      {"time-out as a text", http(R"("timeoutSeconds":"30")"), "http.timeoutSeconds"},
      {"body cap 0", http(R"("maxBodyBytes":0)"), "http.maxBodyBytes must be a whole number of bytes from 1024 to 1073741824"},
      {"body cap 1023", http(R"("maxBodyBytes":1023)"), "http.maxBodyBytes"},
      {"body cap 1 GiB + 1", http(R"("maxBodyBytes":1073741825)"), "http.maxBodyBytes"},
      {"body cap -1", http(R"("maxBodyBytes":-1)"), "http.maxBodyBytes"},
      {"body cap 2^64", http(R"("maxBodyBytes":18446744073709551615)"), "http.maxBodyBytes"},
      {"body cap 1.5e6", http(R"("maxBodyBytes":1.5e6)"), "http.maxBodyBytes"},
      {"the lowest limits", http(R"("timeoutSeconds":1,"maxBodyBytes":1024)"), ""},
      {"the highest limits", http(R"("timeoutSeconds":300,"maxBodyBytes":1073741824)"), ""},
      {"a fraction of a minute", http(R"("timeoutSeconds":12.5)"), ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path file = dir.path() / "extra.json";
    c.make(file);
    HarnessOptions o;
    o.assetsDir = FixturePath("engine");
    o.settingsFile = file.string();
    Harness h(o);
    bool refused = *c.line != '\0';
    EXPECT_EQ(h.Boot(), !refused) << c.name;
    // For the accepted rows a successful boot is the whole test; what follows applies to refused
    // starts only.
    if (!refused) continue;
    EXPECT_TRUE(h.log().Contains(c.line, engine::LogLevel::Error)) << c.name;
    EXPECT_TRUE(h.log().Contains("Start refused: ", engine::LogLevel::Error)) << c.name;
    // A refused run leaves the data folder alone.
    EXPECT_FALSE(fs::exists(h.dataDir() / "prefs.json")) << c.name;
    // Even an explicit write after the refusal must not create the file, so the runtime has to
    // hold back later writes as well as those of the start.
    h.runtime().prefs().SetString("x", "1");
    EXPECT_FALSE(fs::exists(h.dataDir() / "prefs.json")) << c.name;
    EXPECT_EQ(engine::RunHeadless(h.runtime()), 1) << c.name;
  }
}

// Each line is a whole script. A bad number must count as exactly one error and must not hold the
// script up.
TEST(HostileScripts, MalformedNumbersAreErrors) {
  struct Case {
    const char* line;
    bool error;
  } cases[] = {
      {"wait 1abc", true}, {"wait 0x10", true}, {"wait nan", true}, {"wait inf", true}, {"wait -1", true},
      {"wait 1e400", true}, {"wait", true},     {"wait 1 2", true}, {"frames 3abc", true}, {"frames 1e3", true},
      {"frames -2", true}, {"frames 2.5", true}, {"frames 99999999999", true}, {"frames", true},
      {"wait 0.05", false}, {"wait 0", false},   {"wait 1e-2", false}, {"frames 3", false}, {"frames 0", false},
  };
  Harness h({.assetsDir = FixturePath("engine")});
  ASSERT_TRUE(h.Boot());
  for (auto& c : cases) {
    // A fresh runner per row starts its error count at zero, while the booted harness is shared.
    engine::ScriptRunner s;
    s.LoadText(c.line);
    // Twenty frames are a third of a second. That is enough for the longest valid rows, 0.05 s and
    // 3 frames, but too short for "wait 1abc" if it were read as one second, so such a misreading
    // shows up as an unfinished script.
    for (int i = 0; i < 20 && !s.finished(); ++i) {
      s.BeforeFrame(1.0f / 60);
      h.Step(1.0f / 60);
    }
    EXPECT_TRUE(s.finished()) << c.line;
    EXPECT_EQ(s.errorCount(), c.error ? 1 : 0) << c.line;
  }
}

TEST(HostileScripts, AScriptThatIsNoReadableFileEndsTheRunWithExitCode1) {
  TempDir dir;
  ::mkfifo((dir.path() / "fifo").c_str(), 0644);
  fs::create_directory(dir.path() / "folder");
  Put(dir.path() / "big", "");
  // Growing the empty file sets its size without writing the content; one byte over the cap is
  // enough to be refused.
  fs::resize_file(dir.path() / "big", engine::MaxFileBytes(engine::FileKind::Script) + 1);
  for (const char* name : {"folder", "fifo", "missing", "big"}) {
    std::string error;
    engine::ScriptRunner s;
    // The same path is tried twice: directly through LoadFile, which reports through its error
    // text, and below as the script option of a headless run, which must end with code 1.
    EXPECT_FALSE(s.LoadFile((dir.path() / name).string(), error)) << name;
    EXPECT_NE(error.find("cannot read the script " + (dir.path() / name).string()), std::string::npos) << error;

    Harness h({.assetsDir = FixturePath("engine")});
    h.runtime().mutableOptions().script = (dir.path() / name).string();
    // Googletest allows one stderr capture at a time, so it has to be closed by GetCapturedStderr
    // before the next pass starts another.
    testing::internal::CaptureStderr();
    int code = engine::RunHeadless(h.runtime());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << name;
    EXPECT_NE(err.find("cannot read the script"), std::string::npos) << err;
  }
}

TEST(HostileOptions, NumbersMustUseTheirWholeTextAndBeFinite) {
  // Several rows begin with a valid number, such as 1abc, 7x or 600x1300x2; a parser that stops at
  // the first odd character would accept them.
  const std::vector<std::vector<std::string>> bad = {
      {"--seconds", "nan"}, {"--seconds", "inf"},  {"--seconds", "-inf"}, {"--seconds", "1e400"},
      {"--seconds", "-1"},  {"--seconds", "1abc"}, {"--seconds", "0x10"}, {"--seconds", ""},
      {"--seed", "1.5"},    {"--seed", "-1"},      {"--seed", "7x"},      {"--size", "600x"},
      {"--size", "x1300"},  {"--size", "600x1300x2"},
  };
  for (auto& args : bad) {
    engine::Options o;
    std::string err;
    EXPECT_FALSE(engine::ParseOptions(args, o, err)) << args[0] << " " << args[1];
    EXPECT_FALSE(err.empty());
    // The program says so and ends with exit code 1.
    std::vector<std::string> argv = {"wuxia-idle", "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers lead into the strings of argv, so they are collected only after the last
    // insert; growing argv later would leave them dangling.
    std::vector<char*> ptrs;
    for (auto& a : argv) ptrs.push_back(a.data());
    testing::internal::CaptureStderr();
    int code = engine::HostMain(static_cast<int>(ptrs.size()), ptrs.data());
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << args[0] << " " << args[1];
    // The text expected on stderr is the one ParseOptions gave above, behind the program's name,
    // so both ways in must report the same reason.
    EXPECT_NE(shown.find("wuxia-idle: " + err), std::string::npos) << shown;
  }
  engine::Options o;
  std::string err;
  // The seed is 2^64 - 1, the largest value of an unsigned 64-bit number, and must pass without
  // overflow.
  EXPECT_TRUE(engine::ParseOptions({"--seconds", "0.5", "--seed", "18446744073709551615"}, o, err)) << err;
}
