/*
 * Drives a channel layer against a real temporary folder and compares save files, stored version
 * and log lines with what each situation should leave behind. A save runs from the text through
 * the codec and the container into a file named after its key, and a layer made by NewLayer reads
 * it back as the next run would. Layers in one test share the folder, the wx_data_version
 * preference and the static cipher settings of SaveSystem, while the cached version and pending
 * documents belong to one layer. Failures come first from obstacles on disk, such as a folder in
 * the file's place, then from injected file errors.
 */
#include <climits>
#include <set>

#include "ChannelWorld.h"
#include "channel/SaveContainer.h"

namespace {

namespace fs = std::filesystem;

// The files of the data folder whose names start with the save file of `key`, other than it.
std::vector<fs::path> AsideFiles(const fs::path& dir, const std::string& key) {
  std::vector<fs::path> out;
  const std::string name = "bassDataTest2" + key;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    // The prefix match also takes in the file of a longer key, so a test that saved both "Level"
    // and "Level2" would see the second one counted as set aside for the first.
    if (n != name && n.starts_with(name)) out.push_back(e.path());
  }
  return out;
}

using LocalSaves = ChannelWorld;

TEST_F(LocalSaves, DocumentsRoundTripThroughTheirFiles) {
  // Each item is 38 bytes in UTF-8, so the loop stops after 2695 of them at 102410 bytes, just
  // past 100 KiB.
  std::string big;
  while (big.size() < 100 * 1024) big += "{\"configId\":10001,\"name\":\"玄铁剑\"},";
  const std::pair<const char*, std::string> cases[] = {
      {"Empty", ""},
      {"Chinese", "{\"name\":\"张三丰\",\"bigCnt\":\"100000\"}"},
      {"Big", big},
  };
  for (const auto& [key, text] : cases) {
    layer->SaveData(key, text, true);
    // Compares the raw bytes, so a change in the codec or the container fails here even if reading
    // and writing still agree with each other.
    EXPECT_EQ(ReadBytes(File(key)), SaveContainer::Write(SaveSystem::StringToByteString(text))) << key;
    EXPECT_EQ(layer->LoadData(key), std::optional<std::string>(text)) << key;
    // A new layer has no memory of the save, so this answer has to come from the file.
    EXPECT_EQ(NewLayer()->LoadData(key), std::optional<std::string>(text)) << key;
  }
}

TEST_F(LocalSaves, MissingIsNotTheEmptyText) {
  EXPECT_EQ(layer->LoadData("Currency"), std::nullopt);
  // Loading a missing key must not create its file, or the next load would take it for a saved
  // document.
  EXPECT_FALSE(fs::exists(File("Currency")));
  layer->SaveData("EnterCnt", "", true);
  // The file holds the codec output of the empty text, which is itself not empty.
  EXPECT_EQ(ReadBytes(File("EnterCnt")), SaveContainer::Write("K+Hh5hcwbik="));
  EXPECT_EQ(layer->LoadData("EnterCnt"), std::optional<std::string>(""));
}

TEST_F(LocalSaves, TwoSavesKeepTheSecondTextAndRaiseTheVersionByTwo) {
  EXPECT_EQ(layer->LoadLocalDataVersionToLong(), 1);  // missing counts as 1
  layer->SaveData("Bag", "{\"lv\":1}", true);
  layer->SaveData("Bag", "{\"lv\":2}", false);  // the cloud flag changes nothing
  EXPECT_EQ(NewLayer()->LoadData("Bag"), std::optional<std::string>("{\"lv\":2}"));
  // The missing version counts as 1 and each save adds one: 1, 2, 3.
  EXPECT_EQ(VersionText(), "3");
  EXPECT_EQ(layer->localDataVersion, 3);
  // The preferences are on disk at once.
  EXPECT_NE(ReadBytes(h.dataDir() / "prefs.json").find("\"wx_data_version\":\"3\""), std::string::npos);
}

TEST_F(LocalSaves, SaveDataNoCloudLeavesTheVersion) {
  engine::Prefs::Current().SetString("wx_data_version", "7");
  layer->SaveDataNoCloud("YingsiZhengceKey", "1");
  // Had the save raised the version, this would read 8.
  EXPECT_EQ(VersionText(), "7");
  EXPECT_EQ(layer->LoadData("YingsiZhengceKey"), std::optional<std::string>("1"));
}

TEST_F(LocalSaves, FileNameIsThePrefixFollowedByTheKey) {
  layer->SaveDataNoCloud("VerifyIdcard", "1");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(h.dataDir()))
    if (e.path().filename() != ".lock") names.insert(e.path().filename().string());  // the run's folder lock
  // The set has to match exactly, so a temporary file left behind or a prefs.json written by this
  // kind of save would fail the test too.
  EXPECT_EQ(names, (std::set<std::string>{"bassDataTest2VerifyIdcard"}));
  EXPECT_EQ(layer->SavePath("VerifyIdcard"), h.dataDir() / "bassDataTest2VerifyIdcard");
}

TEST_F(LocalSaves, StoredVersionTexts) {
  // Text that is not wholly a number in range counts as 1 and is warned about, so the save stores
  // 2: "12x" does not become 13, nor " 5" become 6. A missing key also counts as 1 but without a
  // warning, unlike a stored empty text. The largest 64-bit value is kept instead of wrapping to a
  // negative one.
  struct Case {
    std::optional<std::string> stored;
    const char* after;
    bool warned;
  } cases[] = {
      {std::nullopt, "2", false},
      {"41", "42", false},
      {"abc", "2", true},
      {"", "2", true},
      {"12x", "2", true},
      {" 5", "2", true},
      {"99999999999999999999", "2", true},
      {"9223372036854775807", "9223372036854775807", false},  // stays at the top
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    auto& prefs = engine::Prefs::Current();
    // The previous case left its raised version behind, which would hide the missing-key case.
    prefs.DeleteKey("wx_data_version");
    if (c.stored) prefs.SetString("wx_data_version", *c.stored);
    // A layer keeps the version it has read, so each case needs one that has not read it yet.
    auto fresh = NewLayer();
    fresh->SaveData("Level", "{}", true);
    EXPECT_EQ(VersionText(), c.after) << c.stored.value_or("<none>");
    EXPECT_EQ(log.Contains("wx_data_version", engine::LogLevel::Warning), c.warned) << c.stored.value_or("<none>");
  }
}

TEST_F(LocalSaves, VersionIsReadOnceAndCached) {
  // Zero stands for "not read yet", since a missing version already counts as 1.
  EXPECT_EQ(layer->localDataVersion, 0);
  engine::Prefs::Current().SetString("wx_data_version", "10");
  EXPECT_EQ(layer->LoadLocalDataVersionToLong(), 10);
  engine::Prefs::Current().SetString("wx_data_version", "500");
  layer->SaveData("Level", "{}", true);
  // The cached 10 is raised to 11; reading the preference again would have given 501.
  EXPECT_EQ(VersionText(), "11");
}

TEST_F(LocalSaves, CloudCacheOnlyLogsBeforeTheMainSceneIsEntered) {
  engine::LogCapture log;
  layer->SaveCloudCacahe(false, false);
  EXPECT_EQ(log.Count("SaveCloudCacahe !isEnterGameScene"), 1u);
  layer->GameEnterOk();
  layer->SaveCloudCacahe(true, true);
  // The count stays at 1 because the call after GameEnterOk does not log this line again.
  EXPECT_EQ(log.Count("SaveCloudCacahe !isEnterGameScene"), 1u);
  for (const auto& e : fs::directory_iterator(h.dataDir()))
    EXPECT_FALSE(e.path().filename().string().starts_with("bassDataTest2")) << e.path();  // no cloud copy
}

// --- Files that hold no document ---

std::string WithByte(std::string s, size_t at, int v) {
  // The text is passed by value, so each damaged variant starts from an intact copy of the good
  // file.
  s[at] = static_cast<char>(v);
  return s;
}

TEST_F(LocalSaves, UnreadableFilesAreKeptAsideAndReadAsMissing) {
  const std::string doc = "{\"cnt\":\"12345\",\"名\":\"银两\"}";
  const std::string good = SaveContainer::Write(SaveSystem::StringToByteString(doc));
  const size_t k = 22;  // offset of the length prefix

  // The cipher settings are static and shared by every layer, so they must be back at the defaults
  // before the loop below reads anything.
  SaveSystem::Configure("ABCDEFGH", "3a7ec1059d42f86b", nullptr);
  const std::string otherKey = SaveContainer::Write(SaveSystem::StringToByteString(doc));
  SaveSystem::ResetToDefaults();

  std::vector<std::pair<std::string, std::string>> cases;
  // Cuts the file at every length from 0 up to one byte short, so no partial write may pass for a
  // document.
  for (size_t n = 0; n < good.size(); ++n) cases.push_back({"truncated to " + std::to_string(n), good.substr(0, n)});
  cases.push_back({"header tag", WithByte(good, 0, 0x01)});
  cases.push_back({"string tag", WithByte(good, 17, 0x05)});
  cases.push_back({"end tag", WithByte(good, good.size() - 1, 0x00)});
  // 0x7F claims 127 bytes, more than the file has left.
  cases.push_back({"prefix beyond the file", WithByte(good, k, 0x7F)});
  cases.push_back({"prefix of six bytes", good.substr(0, k) + std::string(5, '\x80') + std::string(1, '\x01') + "AAAA\x0B"});
  // The explicit length 2 keeps the zero byte, which would otherwise end the literal.
  cases.push_back({"trailing bytes", good + std::string("\x0B\x00", 2)});
  // The container itself is well formed here, so the refusal has to come from decoding the text
  // inside it.
  cases.push_back({"not Base64", SaveContainer::Write("this is no save text!")});
  cases.push_back({"another cipher key", otherKey});

  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    WriteBytes(File("Currency"), bytes);
    engine::LogCapture log;
    auto run = NewLayer();
    EXPECT_EQ(run->LoadData("Currency"), std::nullopt);
    // Kept, byte for byte, under another name; the key's own file is free for the default.
    auto aside = AsideFiles(h.dataDir(), "Currency");
    // An assertion that ends the test, because aside[0] is used right after it.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    EXPECT_FALSE(fs::exists(File("Currency")));
    size_t named = 0;
    for (const auto& l : log.Lines()) {
      if (l.level == engine::LogLevel::Warning && l.text.find("save file of Currency cannot be read") != std::string::npos)
        ++named;
      EXPECT_EQ(l.text.find("12345"), std::string::npos) << l.text;  // never the content
    }
    EXPECT_EQ(named, 1u);
    // The next save writes a valid file.
    run->SaveData("Currency", "{\"cnt\":\"1\"}", true);
    EXPECT_EQ(NewLayer()->LoadData("Currency"), std::optional<std::string>("{\"cnt\":\"1\"}"));
    fs::remove(File("Currency"));
    // Both files go before the next case, which again expects exactly one file set aside.
    fs::remove(aside[0]);
  }
}

TEST_F(LocalSaves, InnerLayerOnlyTextStillReads) {
  // A text written while the cipher step failed holds only Base64(UTF-8(document)).
  const std::string doc = "{\"lv\":12345678}";
  // The text skips the cipher and decodes straight to the document, which LoadData must accept,
  // while text under another cipher key is still refused as in the cases above.
  WriteBytes(File("Level"), SaveContainer::Write(Base64Encode(doc)));
  EXPECT_EQ(layer->LoadData("Level"), std::optional<std::string>(doc));
}

TEST_F(LocalSaves, AFolderInPlaceOfTheFileIsKeptAside) {
  fs::create_directory(File("Shop"));
  WriteBytes(File("Shop") / "inside", "keep me");
  EXPECT_EQ(layer->LoadData("Shop"), std::nullopt);
  auto aside = AsideFiles(h.dataDir(), "Shop");
  ASSERT_EQ(aside.size(), 1u);
  // The folder has to be moved whole, with its contents, rather than deleted to free the name.
  EXPECT_EQ(ReadBytes(aside[0] / "inside"), "keep me");
  layer->SaveData("Shop", "{}", true);
  EXPECT_EQ(NewLayer()->LoadData("Shop"), std::optional<std::string>("{}"));
}

// --- Writes that fail ---

TEST_F(LocalSaves, AWriteThatFailsStaysPendingUntilWritingWorks) {
  // A folder under the file's name makes the write fail. SaveData runs without a LoadData before
  // it, since loading would move the folder aside and clear the way.
  fs::create_directory(File("Bag"));
  WriteBytes(File("Bag") / "inside", "old");
  engine::LogCapture log;
  layer->SaveData("Bag", "{\"lv\":3}", true);
  EXPECT_TRUE(log.Contains("Cannot save Bag", engine::LogLevel::Error));
  EXPECT_TRUE(layer->HasPendingSave("Bag"));
  EXPECT_EQ(VersionText(), "<none>");                   // not raised
  EXPECT_EQ(ReadBytes(File("Bag") / "inside"), "old");  // what was there stays whole
  EXPECT_EQ(layer->LoadData("Bag"), std::optional<std::string>("{\"lv\":3}"));  // the newest text

  layer->SaveData("Bag", "{\"lv\":4}", true);  // a newer document replaces the pending one
  fs::remove_all(File("Bag"));
  // 0.5 and 0.4 leave the wait short of one second, and the 0.1 below completes it.
  layer->UpdatePendingSaves(0.5f);
  layer->UpdatePendingSaves(0.4f);
  EXPECT_FALSE(fs::exists(File("Bag")));  // at most one try a second
  layer->UpdatePendingSaves(0.1f);
  EXPECT_FALSE(layer->HasPendingSave("Bag"));
  EXPECT_EQ(NewLayer()->LoadData("Bag"), std::optional<std::string>("{\"lv\":4}"));
  EXPECT_EQ(VersionText(), "2");  // one write of the coalesced document
}

TEST_F(LocalSaves, AWriteThatSucceedsDropsTheOlderPendingDocument) {
  fs::create_directory(File("Bag"));
  layer->SaveData("Bag", "{\"lv\":1}", true);
  fs::remove_all(File("Bag"));
  layer->SaveData("Bag", "{\"lv\":2}", true);
  EXPECT_FALSE(layer->HasPendingSave("Bag"));
  // Long enough for a retry: had the first document stayed pending, it would now overwrite lv 2
  // with lv 1.
  layer->UpdatePendingSaves(5);
  EXPECT_EQ(NewLayer()->LoadData("Bag"), std::optional<std::string>("{\"lv\":2}"));
}

TEST_F(LocalSaves, ADataFolderThatIsAFileRefusesWritesUntilItIsAFolder) {
  const fs::path dir = h.dataDir() / "data";
  WriteBytes(dir, "not a folder");
  corvane::Chuanshanjia run(corvane::ChannelTable::FromSettings(h.runtime().settings()), dir);
  engine::LogCapture log;
  run.SaveDataNoCloud("VerifyIdcard", "1");
  EXPECT_TRUE(log.Contains("Cannot save VerifyIdcard", engine::LogLevel::Error));
  EXPECT_EQ(ReadBytes(dir), "not a folder");
  run.FlushPendingSaves();  // the end of the run cannot write it either, and says so
  EXPECT_TRUE(log.Contains("Cannot save VerifyIdcard before the end of the run", engine::LogLevel::Error));
  fs::remove(dir);
  fs::create_directory(dir);
  // The failed flush above must have kept the document pending, or there would be nothing left to
  // write now. The pending entry also remembers that it came from SaveDataNoCloud, so the late
  // write leaves the version alone.
  run.FlushPendingSaves();
  EXPECT_FALSE(run.HasPendingSave("VerifyIdcard"));
  EXPECT_EQ(corvane::ReadSaveFile(dir / "bassDataTest2VerifyIdcard").document, "1");
  EXPECT_EQ(VersionText(), "<none>");  // a write without the version
}

}  // namespace

namespace {

// --- The same through the file layer's fault seam: failures root cannot cause otherwise ---

TEST_F(LocalSaves, EveryFailedStepOfAWriteLeavesTheOldFileWhole) {
  using engine::FileOp;
  // Covers the steps of a write in turn; whichever one fails, the old file and the version must
  // stay as they were.
  for (FileOp op : {FileOp::CreateTemp, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename}) {
    SCOPED_TRACE(static_cast<int>(op));
    auto run = NewLayer();
    run->SaveData("Level", "{\"lv\":1}", true);
    const std::string old = ReadBytes(File("Level"));
    const std::string version = VersionText();
    engine::LogCapture log;
    {
      // Returning an error code makes that operation fail and 0 lets it go ahead. The path
      // compared is the final file's, also for the steps that work on the temporary file. The
      // faults end with this block, so the retry after it can succeed.
      engine::ScopedFileFaults faults([&](FileOp o, const fs::path& p) { return o == op && p == File("Level") ? ENOSPC : 0; });
      run->SaveData("Level", "{\"lv\":2}", true);
      run->UpdatePendingSaves(1);  // a try while writing still fails
    }
    EXPECT_TRUE(log.Contains("Cannot save Level (", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("No space left on device", engine::LogLevel::Error));
    EXPECT_EQ(ReadBytes(File("Level")), old);
    EXPECT_EQ(VersionText(), version);
    EXPECT_EQ(AsideFiles(h.dataDir(), "Level"), std::vector<fs::path>{});  // no temporary file left
    run->UpdatePendingSaves(1);
    EXPECT_EQ(NewLayer()->LoadData("Level"), std::optional<std::string>("{\"lv\":2}"));
    // Only the write that worked counts: in the first round the version goes from 2 to 3 despite
    // two failed tries.
    EXPECT_EQ(VersionText(), std::to_string(std::stoll(version) + 1));
  }
}

TEST_F(LocalSaves, AFileThatCanBeNeitherReadNorMovedIsNeverWrittenOver) {
  using engine::FileOp;
  layer->SaveData("Currency", "{\"cnt\":\"5\"}", true);
  const std::string old = ReadBytes(File("Currency"));
  auto run = NewLayer();
  engine::LogCapture log;
  {
    engine::ScopedFileFaults faults([&](FileOp o, const fs::path& p) {
      if (p != File("Currency")) return 0;
      // Open fails so the file cannot be read, and Rename fails so it cannot be moved aside; with
      // both blocked, the original stays under its own name.
      return o == FileOp::Open ? EACCES : o == FileOp::Rename ? EPERM : 0;
    });
    EXPECT_EQ(run->LoadData("Currency"), std::nullopt);
  }
  EXPECT_TRUE(log.Contains("save file of Currency cannot be read (cannot open: Permission denied) nor moved aside",
                           engine::LogLevel::Error));
  // The default the module would save is refused for the run, with an error line.
  run->SaveData("Currency", "{\"cnt\":\"0\"}", true);
  run->UpdatePendingSaves(5);
  run->FlushPendingSaves();
  EXPECT_TRUE(log.Contains("Not saving Currency", engine::LogLevel::Error));
  // The faults are gone by now, yet the key stays blocked for this run. The refused default is not
  // held as pending either, or it would be returned here.
  EXPECT_EQ(run->LoadData("Currency"), std::nullopt);
  EXPECT_EQ(ReadBytes(File("Currency")), old);
  // Other keys are saved as ever, and the next run reads the kept file.
  run->SaveData("Bag", "{}", true);
  EXPECT_EQ(NewLayer()->LoadData("Bag"), std::optional<std::string>("{}"));
  EXPECT_EQ(NewLayer()->LoadData("Currency"), std::optional<std::string>("{\"cnt\":\"5\"}"));
}

TEST_F(LocalSaves, AFileOverTheSizeCapIsKeptAside) {
  // The text alone fills the cap, so the container's few extra bytes push the file over it.
  const std::string huge = SaveContainer::Write(std::string(engine::MaxFileBytes(engine::FileKind::Document), 'A'));
  WriteBytes(File("Shop"), huge);
  engine::LogCapture log;
  EXPECT_EQ(layer->LoadData("Shop"), std::nullopt);
  EXPECT_TRUE(log.Contains("save file of Shop cannot be read (larger than", engine::LogLevel::Warning));
  auto aside = AsideFiles(h.dataDir(), "Shop");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(fs::file_size(aside[0]), huge.size());
}

}  // namespace
