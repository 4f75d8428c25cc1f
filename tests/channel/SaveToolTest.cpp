// tools/wuxia-save as a separate program on files that the channel layer wrote or reads.
#include <sys/wait.h>
#include <unistd.h>

#include "ChannelWorld.h"
#include "channel/SaveContainer.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  // Stays -1 if no pipe could be made, and is set to -1 if the tool was ended by a signal. A
  // normal exit code is never negative.
  int code = -1;
  std::string out;  // stdout and stderr together
};

// Runs the tool as a child process and waits for its end. Both output streams share one pipe,
// which is read until it closes before waitpid is called; waiting first could hang on a child that
// blocks on a full pipe. Exit code 127 means that the binary could not be started.
ToolRun Tool(std::vector<std::string> args) {
  args.insert(args.begin(), WUXIA_SAVE_BINARY);
  int pipefd[2];
  if (::pipe(pipefd) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipefd[1], 1);
    ::dup2(pipefd[1], 2);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
    // The pointers refer to the strings in `args`, which live until execv replaces the process.
    // execv needs the null pointer at the end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipefd[1]);
  ToolRun r;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

using SaveTool = ChannelWorld;

// The tool runs before the harness exists, because a running game holds the data folder and the
// tool then refuses to write.
TEST(SaveToolRun, EncodePlantsADocumentTheNextRunReads) {
  testing_support::TempDir dir;
  const std::string doc = "{\"list\":[{\"configId\":1,\"bigCnt\":\"987654321\"}],\"名\":\"银两\"}";
  ToolRun r = Tool({"--encode", "Currency", doc, "--data-dir", dir.path().string()});
  ASSERT_EQ(r.code, 0) << r.out;
  // Byte for byte what the game itself writes.
  EXPECT_EQ(ReadBytes(dir.path() / "bassDataTest2Currency"), SaveContainer::Write(SaveSystem::StringToByteString(doc)));

  // The next run on that folder, through the facade as the modules load.
  testing_support::HarnessOptions o;
  o.dataDir = dir.path();
  testing_support::Harness h(o);
  // Clears the factory and the instance that another test may have left, so that Instance() below
  // comes from the layer registered here.
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  RegisterChannelLayer();
  EXPECT_EQ(PlatformMgr::Instance().LoadData("Currency"), std::optional<std::string>(doc));
}

TEST_F(SaveTool, EncodeWaitsForNoGameOnTheFolder) {
  // The harness's run holds the data folder, as a running game does.
  ToolRun r = Tool({"--encode", "Currency", "{}", "--data-dir", h.dataDir().string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("another game is running on the data folder"), std::string::npos) << r.out;
  // The refusal comes before any write: not even an empty file is left.
  EXPECT_FALSE(fs::exists(File("Currency")));
}

// The key becomes part of a file name, so path separators, an empty key and a dotted suffix are
// refused. The harness holds this folder, yet the code is 2 and not 1: a bad key is turned down
// before the held folder matters.
TEST_F(SaveTool, EncodeTakesOnlyAKeyName) {
  for (const char* bad : {"../Currency", "a/b", "", "Currency.damaged"}) {
    ToolRun r = Tool({"--encode", bad, "{}", "--data-dir", h.dataDir().string()});
    EXPECT_EQ(r.code, 2) << bad;
  }
  EXPECT_FALSE(fs::exists(h.dataDir().parent_path() / "bassDataTest2../Currency"));
}

// Decoding works while the harness holds the folder, unlike encoding. Damage and a missing file
// both end in code 1.
TEST_F(SaveTool, DecodePrintsTheDocumentOrWhyNot) {
  layer->SaveData("Level", "{\"lv\":3}", true);
  ToolRun ok = Tool({"--decode", File("Level").string()});
  EXPECT_EQ(ok.code, 0);
  EXPECT_EQ(ok.out, "{\"lv\":3}\n");

  const std::string whole = ReadBytes(File("Level"));
  WriteBytes(File("Level"), whole + "x");
  ToolRun bad = Tool({"--decode", File("Level").string()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.out.find("bytes after the end-of-stream tag"), std::string::npos) << bad.out;
  EXPECT_EQ(ReadBytes(File("Level")), whole + "x");  // the tool changes nothing

  ToolRun missing = Tool({"--decode", File("Nothing").string()});
  EXPECT_EQ(missing.code, 1);
}

// The file is written with the key from the settings. Reading it with the same settings returns
// the document and reading it without them fails, so the key really took part in both directions.
TEST(SaveToolRun, CodecSettingsAreReadAsTheGameReadsThem) {
  testing_support::TempDir dir;
  const fs::path settings = dir.path() / "key.json";
  const fs::path bag = dir.path() / "bassDataTest2Bag";
  WriteBytes(settings, R"({"save":{"encryptKey":"ABCDEFGH"}})");
  ToolRun enc = Tool({"--settings", settings.string(), "--encode", "Bag", "{\"lv\":2}", "--data-dir", dir.path().string()});
  ASSERT_EQ(enc.code, 0) << enc.out;
  ToolRun withKey = Tool({"--settings", settings.string(), "--decode", bag.string()});
  EXPECT_EQ(withKey.out, "{\"lv\":2}\n");
  ToolRun shipped = Tool({"--decode", bag.string()});
  EXPECT_EQ(shipped.code, 1);
  EXPECT_NE(shipped.out.find("not enciphered with this save key"), std::string::npos) << shipped.out;

  // A key of the wrong length must stop the tool with the name of the setting, not fall back to
  // the built-in key.
  WriteBytes(settings, R"({"save":{"encryptKey":"short"}})");
  ToolRun refused = Tool({"--settings", settings.string(), "--decode", bag.string()});
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.out.find("save.encryptKey"), std::string::npos) << refused.out;
}

// Four keys are saved by four different routes, one of them with an empty document, and the tool
// must count all four files as readable.
TEST_F(SaveTool, CheckPassesOnWhatTheGameWroteAndNamesAnUnreadableFile) {
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  RegisterChannelLayer();
  PlatformMgr& mgr = PlatformMgr::Instance();
  mgr.SaveData(DataEnum::Currency, "{\"list\":[]}");
  mgr.SaveData(DataEnum::Bag, "{\"lv\":1}");
  mgr.SaveDataNow("EnterCnt", "", true);
  mgr._CurSDKBass->SaveDataNoCloud("VerifyIdcard", "1");
  // Writes out what is still cached before the instance goes, so that the tool finds the files on
  // disk.
  mgr.FlushSaveCache();
  PlatformMgr::ResetInstance();
  PlatformMgr::SetPlatformFactory(nullptr);

  ToolRun ok = Tool({"--check", h.dataDir().string()});
  EXPECT_EQ(ok.code, 0) << ok.out;
  EXPECT_NE(ok.out.find("4 readable, 0 unreadable"), std::string::npos) << ok.out;

  const std::string bag = ReadBytes(File("Bag"));
  // The last byte of a container is its end tag, so cutting it gives exactly the reason expected
  // below.
  WriteBytes(File("Bag"), bag.substr(0, bag.size() - 1));
  ToolRun bad = Tool({"--check", h.dataDir().string()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.out.find("Bag: unreadable: the end-of-stream tag is missing"), std::string::npos) << bad.out;
  // One unreadable file does not stop the check: the others are still reported.
  EXPECT_NE(bad.out.find("Currency: ok"), std::string::npos) << bad.out;
}

}  // namespace
