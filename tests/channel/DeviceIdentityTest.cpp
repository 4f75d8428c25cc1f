// The installation id, the Android id and the OAID: where each comes from, where it is kept,
// and what a damaged or missing copy gives.
#include "IdentityWorld.h"
#include "engine/platform/Random.h"
#include "support/RandomScript.h"

namespace {

using corvane::OAIDHelper;
using corvane::PersistentUUID;
using testing_support::Put;
using testing_support::Slurp;

class DeviceIdentity : public IdentityWorld {
 protected:
  // GetUUID keeps its second copy in this file; the first is the preference persistent_user_id.
  // The tests change the file directly to damage one copy and leave the other alone.
  std::filesystem::path UuidFile() const { return data.path() / "uuid.dat"; }
};

TEST_F(DeviceIdentity, ANewIdIsTheMillisecondsThenTheDrawInHex) {
  // 255 of 0..65535 from the shared generator.
  testing_support::RandomScript draw({255.5f / 65536});
  // The fixed clock's 1735689600000 ms is 1941f297c00 in hex, 11 digits. The draw is 255.5 / 65536
  // * 65536, cut to 255, and is padded to 00ff.
  EXPECT_EQ(PersistentUUID::GenerateHashedUUID(), "1941f297c0000ff");
  // Short values keep their minimum widths.
  engine::Device::SetTestClock({engine::Device::TestClock::Fixed, 0x1234});
  draw.Then({0.0f});
  // 0x1234 is padded to eight digits, 00001234, and a draw of 0 still gives four, 0000.
  EXPECT_EQ(PersistentUUID::GenerateHashedUUID(), "000012340000");
}

// The preference wins when it holds text, and the file is then left as it is, even when missing.
// Otherwise the file's trimmed text answers and is copied to the preference. With neither usable,
// a new id goes to both.
TEST_F(DeviceIdentity, TheIdComesBackFromTheOtherCopyOrIsMadeAnewAndNeverEmpty) {
  // What each copy holds before the first read: nothing = removed.
  struct Case {
    const char* what;
    std::optional<std::string> pref, file;
    const char* expected;  // null: a new id
    const char* prefAfter;  // null: the answer
    const char* fileAfter;  // null: the answer
  } cases[] = {
      {"both present", "id-pref", "id-file", "id-pref", nullptr, "id-file"},
      {"preference removed", std::nullopt, "id-file", "id-file", nullptr, nullptr},
      {"file removed", "id-pref", std::nullopt, "id-pref", nullptr, "<missing>"},
      {"both removed", std::nullopt, std::nullopt, nullptr, nullptr, nullptr},
      {"preference empty", "", "id-file", "id-file", nullptr, nullptr},
      {"preference blank", " \t\n", "id-file", "id-file", nullptr, nullptr},
      {"file empty", std::nullopt, "", nullptr, nullptr, nullptr},
      {"file blank", std::nullopt, "\n\n", nullptr, nullptr, nullptr},
      {"both blank", " ", "\r\n", nullptr, nullptr, nullptr},
      {"file with a line end", std::nullopt, "abc\n", "abc", nullptr, "abc\n"},
      {"preference with a line end", "abc\n", std::nullopt, "abc", nullptr, "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting a run clears the id cached by the case before, which GetUUID would otherwise return
    // without looking at either copy.
    StartRun();
    std::filesystem::remove(UuidFile());
    prefs().DeleteKey("persistent_user_id");
    if (c.pref) prefs().SetString("persistent_user_id", *c.pref);
    if (c.file) Put(UuidFile(), *c.file);

    const std::string id = PersistentUUID::GetUUID();
    ASSERT_FALSE(id.empty());
    if (c.expected) {
      EXPECT_EQ(id, c.expected);
    } else {
      // A new id has 11 digits of milliseconds at the fixed clock plus 4 of the draw, so 15.
      EXPECT_EQ(id.size(), 15u);
      EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
    EXPECT_EQ(prefs().GetString("persistent_user_id"), c.prefAfter ? c.prefAfter : id);
    const std::string file = std::filesystem::exists(UuidFile()) ? Slurp(UuidFile()) : "<missing>";
    EXPECT_EQ(file, c.fileAfter ? c.fileAfter : id);
    // The answer is kept for the run: the copies are not read again.
    prefs().DeleteKey("persistent_user_id");
    EXPECT_EQ(PersistentUUID::GetUUID(), id);
  }
}

TEST_F(DeviceIdentity, TheIdOfAFreshInstallOutlivesARestartInBothCopies) {
  const std::string id = PersistentUUID::GetUUID();
  EXPECT_EQ(Slurp(UuidFile()), id);
  // The restart empties the cache, so the id below has to come from what was stored.
  StartRun();
  EXPECT_EQ(prefs().GetString("persistent_user_id"), id);
  EXPECT_EQ(PersistentUUID::GetUUID(), id);
}

TEST_F(DeviceIdentity, OaidIsStoredWhenNewAndAFailureAnswersEmpty) {
  // Each GetOAID call takes the next entry. The last one, nullopt, is a failed read, unlike the
  // empty string, which is an answer without an id.
  host->nextOaids = {std::string("oaid-a"), std::string("oaid-a"), std::string(""), std::string("oaid-b"), std::nullopt};
  EXPECT_EQ(OAIDHelper::GetOAID(), "oaid-a");
  EXPECT_EQ(prefs().GetString("OAID"), "oaid-a");
  EXPECT_TRUE(log->Contains("设备OAID: oaid-a"));

  // The same again is not written again: the preferences file keeps its bytes.
  std::filesystem::remove(data.path() / "prefs.json");
  // A save would bring back the file removed above, so its absence shows that an equal id is not
  // written.
  EXPECT_EQ(OAIDHelper::GetOAID(), "oaid-a");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.json"));

  // An empty answer keeps the stored one.
  EXPECT_EQ(OAIDHelper::GetOAID(), "");
  EXPECT_EQ(prefs().GetString("OAID"), "oaid-a");
  EXPECT_EQ(OAIDHelper::GetOAID(), "oaid-b");
  EXPECT_EQ(prefs().GetString("OAID"), "oaid-b");

  EXPECT_EQ(OAIDHelper::GetOAID(), "");
  // The failure is logged as an error with the bridge's own text, and the caller just gets an
  // empty string.
  EXPECT_TRUE(log->Contains("获取OAID失败: " + host->failure, engine::LogLevel::Error));
  EXPECT_EQ(prefs().GetString("OAID"), "oaid-b");
  EXPECT_EQ(host->Count("GetOAID"), 5u);
}

TEST_F(DeviceIdentity, OffAndroidTheOaidIsThePlaceholderAndNothingIsStored) {
  host->android = false;
  EXPECT_EQ(OAIDHelper::GetOAID(), OAIDHelper::kPlaceholder);
  EXPECT_FALSE(std::string(OAIDHelper::kPlaceholder).empty());
  EXPECT_FALSE(prefs().HasKey("OAID"));
  EXPECT_EQ(host->Count("GetOAID"), 0u);
  // The layer answers empty here, so the placeholder has not reached the stored value that other
  // code reads.
  EXPECT_EQ(layer().GetOAID(), "");
}

TEST_F(DeviceIdentity, TheComponentReadsTheOaidWhenItStarts) {
  engine::GameObject* obj = PlatformAddin::Instance()->gameObject();
  obj->AddComponent<OAIDHelper>();
  // Adding the component reads nothing yet; the read comes with the first frame.
  EXPECT_EQ(host->Count("GetOAID"), 0u);
  h->Step();
  EXPECT_EQ(host->Count("GetOAID"), 1u);
  EXPECT_EQ(layer().GetOAID(), *host->oaid);
}

TEST_F(DeviceIdentity, AndroidIdReadFailsToEmptyAndTheOpenIdIsTheStoredOne) {
  EXPECT_EQ(corvane::DeviceIdBridge::GetAndroidID(), *host->androidId);
  host->failing = {"GetAndroidId"};
  // A bridge failure comes out as an empty string, so callers need no error path of their own.
  EXPECT_EQ(corvane::DeviceIdBridge::GetAndroidID(), "");
  // Nothing stored yet (consent not given): the open id is empty.
  EXPECT_EQ(layer().GetPlatformOpenId(), "");
  EXPECT_EQ(PlatformMgr::Instance().GetPlatformOpenId(), "");
  prefs().SetString("Android_id", "9774d56d682e549c");
  EXPECT_EQ(layer().GetAndroidID(), "9774d56d682e549c");
  // The facade and the layer both work from the stored Android_id, so the failing bridge no longer
  // matters here.
  EXPECT_EQ(PlatformMgr::Instance().GetPlatformOpenId(), "9774d56d682e549c");
}

TEST_F(DeviceIdentity, TheDesktopBridgeGivesTheStoredAndroidIdOfTheSettings) {
  // The fake has to go first, or it would keep answering in place of the bridge that reads
  // device.androidId from the settings.
  host.reset();  // the run's own bridge
  engine::Settings::Current().MergeJson({{"device", {{"androidId", "0f0f0f0f0f0f0f0f"}}}});
  EXPECT_EQ(corvane::DeviceIdBridge::GetAndroidID(), "0f0f0f0f0f0f0f0f");
  EXPECT_EQ(OAIDHelper::GetOAID(), OAIDHelper::kPlaceholder);
}

}  // namespace
