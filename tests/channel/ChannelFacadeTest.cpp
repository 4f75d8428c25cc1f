// The channel layer as the game reaches it: through the facade, after the layer's
// registration, on the shipped settings.
#include <typeinfo>

#include "ChannelWorld.h"
#include "core/EventManager.h"
#include "core/PlatformAddin.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

namespace fs = std::filesystem;

// A fresh facade made by the registered factory, dropped again afterwards.
class ChannelFacade : public ::testing::Test {
 protected:
  // Both the factory and the facade must be cleared before registering, because
  // RegisterChannelLayer keeps whichever it finds. The harness member already exists when this
  // body runs, so the facade is made later, by the first call of mgr(), inside a ready world.
  ChannelFacade() {
    PlatformMgr::SetPlatformFactory(nullptr);
    PlatformMgr::ResetInstance();
    RegisterChannelLayer();
  }
  // This body runs before the harness member is destroyed, so the facade goes while its world
  // still exists. Clearing the factory keeps the registration out of the next test.
  ~ChannelFacade() override {
    PlatformMgr::ResetInstance();
    PlatformMgr::SetPlatformFactory(nullptr);
  }
  PlatformMgr& mgr() { return PlatformMgr::Instance(); }
  // Looked up anew at each call, because Restart destroys the old layer. A reference kept across
  // Restart would dangle.
  SDKBass& layer() { return *mgr()._CurSDKBass; }
  fs::path File(const std::string& key) { return h->dataDir() / ("bassDataTest2" + key); }
  // The next run of the game on the same data folder.
  void Restart() {
    // The harness and its data folder stay, so what the new facade loads can only come from the
    // files and prefs of the previous run.
    PlatformMgr::ResetInstance();
    mgr();
  }

  // Held by pointer so that a test can replace the harness with one on other settings.
  std::unique_ptr<testing_support::Harness> h = std::make_unique<testing_support::Harness>();
};

// typeid on the reference compares the exact dynamic type, so a class derived from the channel
// layer would fail too.
TEST_F(ChannelFacade, RegistrationInstallsTheChannelLayer) {
  EXPECT_EQ(typeid(layer()), typeid(corvane::Chuanshanjia));
  auto& c = dynamic_cast<corvane::Chuanshanjia&>(layer());
  EXPECT_EQ(c.channel, corvane::Chuanshanjia::ChannelEnum::ostrel_tdrl);
  EXPECT_EQ(c.channel_bi, corvane::Chuanshanjia::Channel_BI::ostrel);
}

// The rows prefixed with PlatformMgr ask the facade and the others ask the layer directly. The
// answers belong to a fresh facade: IsTianjiaZhuomian, for one, turns true once TianjiaZhuomian
// has been called.
TEST_F(ChannelFacade, FixedAnswersAsTheGameAsksThem) {
  struct Case {
    const char* what;
    bool got, expected;
  } cases[] = {
      {"PlatformMgr::IsGM", mgr().IsGM(), false},
      {"PlatformMgr::IsReady", mgr().IsReady(), true},
      {"PlatformMgr::IsCebianlan", mgr().IsCebianlan(), false},
      {"PlatformMgr::IsTianjiaZhuomian", mgr().IsTianjiaZhuomian(), false},
      {"PlatformMgr::IsShowGameClub", mgr().IsShowGameClub(), false},
      {"PlatformMgr::IsHaveFriendRank", mgr().IsHaveFriendRank(), false},
      {"PlatformMgr::IsNeiGou", mgr().IsNeiGou(), false},
      {"IsCanRank", layer().IsCanRank(), true},
      {"IsCanTianjiaZhuomian", layer().IsCanTianjiaZhuomian(), false},
      {"IsCanCebianlan", layer().IsCanCebianlan(), false},
      {"IsShouquanNameAndIcon", layer().IsShouquanNameAndIcon(), true},
      {"IsCanYaoqing", layer().IsCanYaoqing(), false},
      {"IsCanDingyueUpdate", layer().IsCanDingyueUpdate(), false},
      {"IsCanDingyueDenglu", layer().IsCanDingyueDenglu(), false},
      {"IsCanShowTGBox", layer().IsCanShowTGBox(), false},
      // Kept from the interface.
      {"IsCanShare", layer().IsCanShare(), true},
      {"IsCanShiliRank", layer().IsCanShiliRank(), true},
      {"IsShowRuanZhu", layer().IsShowRuanZhu(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(layer().GetWatingDataTime(), 180000.0f);
  EXPECT_EQ(mgr().LoadData("Currency"), std::nullopt);  // never saved: missing, not ""
  // The callback has to run inside GotoShare itself, as no frame is stepped before the flag is
  // read.
  bool shared = false;
  mgr().GotoShare([&] { shared = true; });
  EXPECT_TRUE(shared);
}

// The setter is called with two other values, and neither may change the answer.
TEST_F(ChannelFacade, RankTypeStaysBi) {
  layer().SetRankType(SDKBass::RankType::SDK);
  EXPECT_EQ(layer().GetRankType(), SDKBass::RankType::BI);
  layer().SetRankType(SDKBass::RankType::NoTrue);
  EXPECT_EQ(layer().GetRankType(), SDKBass::RankType::BI);
}

TEST_F(ChannelFacade, DesktopShortcutMarkRaisesItsEventEachTime) {
  int heard = 0;
  // Only the address of this variable matters: it serves as the owner to which the listener is
  // bound.
  int owner = 0;
  auto listener = EventAction::Bind(&owner, [&](const std::string& a, const std::string& b, const std::string& c) {
    EXPECT_EQ(a + b + c, "");
    ++heard;
  });
  EventManager::Instance().AddEventListener(static_cast<CV_EventType>(29), listener);
  mgr().TianjiaZhuomian();
  // The first call has already set the mark, yet the second must raise the event again, so the
  // count ends at 2.
  mgr().TianjiaZhuomian();
  // The listener captures a local counter by reference and must be removed before the test
  // returns, or a later event would write to a dead variable.
  EventManager::Instance().RemoveEventListener(static_cast<CV_EventType>(29), listener);
  EXPECT_EQ(heard, 2);
  EXPECT_TRUE(mgr().IsTianjiaZhuomian());
}

TEST_F(ChannelFacade, GameEnterOkSetsTheFrameRateAndTheSceneFlag) {
  // Starting from 30 makes the 60 read below a change made by GameEnterOk rather than a default.
  engine::World::Current().SetTargetFrameRate(30);
  engine::LogCapture log;
  mgr().SaveCloudCacahe(false);
  EXPECT_EQ(log.Count("SaveCloudCacahe !isEnterGameScene"), 1u);
  layer().GameEnterOk();
  auto& c = dynamic_cast<corvane::Chuanshanjia&>(layer());
  EXPECT_EQ(engine::World::Current().targetFrameRate(), 60);
  EXPECT_TRUE(c.isEnterGameScene);
  EXPECT_FLOAT_EQ(c.StartCheck, 0.05f);
  mgr().SaveCloudCacahe(true);
  // The count stays at 1 because this second call passes the scene check that stopped the first
  // one.
  EXPECT_EQ(log.Count("SaveCloudCacahe !isEnterGameScene"), 1u);
}

TEST_F(ChannelFacade, OfflineSettingKeepsTheInterfaceDefaults) {
  testing_support::TempDir dir;
  WriteBytes(dir.path() / "offline.json", R"({"platform":{"layer":"offline"}})");
  // The old harness must be gone before the next is built. A plain assignment would construct the
  // new one first and have both alive at once.
  h.reset();
  testing_support::HarnessOptions o;
  o.settingsFile = (dir.path() / "offline.json").string();
  h = std::make_unique<testing_support::Harness>(o);
  Restart();
  // The exact type is the interface class itself, so the answers below are its own defaults. A
  // document never saved reads as an empty text here, where the channel layer reports it as
  // missing.
  EXPECT_EQ(typeid(layer()), typeid(SDKBass));
  EXPECT_TRUE(mgr().IsGM());
  EXPECT_EQ(mgr().LoadData("Currency"), std::optional<std::string>(""));
}

TEST_F(ChannelFacade, AFactoryOrAFacadeSetEarlierIsKept) {
  // The type adds nothing and exists only to be recognised by typeid.
  struct Fake : SDKBass {};
  PlatformMgr::ResetInstance();
  PlatformMgr::SetPlatformFactory([] { return std::make_unique<Fake>(); });
  RegisterChannelLayer();
  EXPECT_EQ(typeid(layer()), typeid(Fake));

  PlatformMgr::SetPlatformFactory(nullptr);
  // The layer() call above created the facade. Registering now leaves it in place and does not
  // install a factory either, although none is set.
  RegisterChannelLayer();  // the facade exists already: it stays on its layer
  EXPECT_FALSE(PlatformMgr::HasPlatformFactory());
  EXPECT_EQ(typeid(layer()), typeid(Fake));
}

// Frames of one fixed step each, so that the save cache's timers advance per frame.
void Frames(testing_support::Harness& h, int n) { h.Step(0.02f, n); }

TEST_F(ChannelFacade, SavedDocumentsAreReadByTheNextRun) {
  // This component passes the frames on to the save cache. Without it, Frames would not make the
  // cached documents due.
  engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
  const std::pair<DataEnum, std::string> docs[] = {
      {DataEnum::Currency, "{\"list\":[{\"configId\":1,\"bigCnt\":\"100000\"}]}"},
      {DataEnum::WuXue, "{\"arts\":[]}"},
      {DataEnum::LoginTime, "{\"lastTime\":\"1/2/2027 3:04:05 PM\"}"},
  };
  for (const auto& [id, text] : docs) mgr().SaveData(id, text);
  mgr().SaveDataNow("EnterCnt", "", true);
  // This save goes straight to the layer and does not raise the version checked below, which
  // counts the three documents and EnterCnt.
  mgr()._CurSDKBass->SaveDataNoCloud("YingsiZhengceKey", "1");
  EXPECT_FALSE(fs::exists(File("Currency")));  // still in the cache
  Frames(*h, 10);
  for (const auto& [id, text] : docs) EXPECT_TRUE(fs::exists(File(DataEnumName(id)))) << DataEnumName(id);
  EXPECT_EQ(engine::Prefs::Current().GetString("wx_data_version"), "5");  // 3 documents and EnterCnt

  Restart();
  for (const auto& [id, text] : docs) EXPECT_EQ(mgr().LoadData(DataEnumName(id)), std::optional<std::string>(text));
  // An empty text that was saved comes back as an empty text, while Bag, which was never saved,
  // reads as missing.
  EXPECT_EQ(mgr().LoadData("EnterCnt"), std::optional<std::string>(""));
  EXPECT_EQ(mgr().LoadData("YingsiZhengceKey"), std::optional<std::string>("1"));
  EXPECT_EQ(mgr().LoadData("Bag"), std::nullopt);
}

TEST_F(ChannelFacade, AFileTruncatedBetweenRunsIsKeptAsideAndReadsAsMissing) {
  mgr().SaveData(DataEnum::Bag, "{\"lv\":7}");
  mgr().SaveData(DataEnum::Shop, "{\"lv\":2}");
  // The files must be on disk before one of them can be cut, and the cache alone would not create
  // them.
  mgr().FlushSaveCache();
  const std::string whole = ReadBytes(File("Bag"));
  WriteBytes(File("Bag"), whole.substr(0, whole.size() / 2));

  // A new facade has nothing in memory, so the load has to read the damaged file.
  Restart();
  engine::LogCapture log;
  EXPECT_EQ(mgr().LoadData("Bag"), std::nullopt);
  EXPECT_EQ(mgr().LoadData("Shop"), std::optional<std::string>("{\"lv\":2}"));
  EXPECT_TRUE(log.Contains("save file of Bag cannot be read", engine::LogLevel::Warning));
  bool kept = false;
  for (const auto& e : fs::directory_iterator(h->dataDir())) {
    std::string n = e.path().filename().string();
    // The test fixes only the prefix of the set-aside name. The damaged bytes must survive
    // unchanged under some other name that begins like the original.
    if (n != "bassDataTest2Bag" && n.starts_with("bassDataTest2Bag"))
      kept = ReadBytes(e.path()) == whole.substr(0, whole.size() / 2);
  }
  EXPECT_TRUE(kept);
}

TEST_F(ChannelFacade, AFailedFlushIsWrittenFromTheFixedStepOnceWritingWorks) {
  engine::GameObject::Create("PlatformAddin")->AddComponent<PlatformAddin>();
  // A folder at the path of the save file makes the write fail. It stays empty, so fs::remove can
  // delete it later and free the path.
  fs::create_directory(File("Level"));
  engine::LogCapture log;
  mgr().SaveData(DataEnum::Level, "{\"lv\":9}");
  // Ten frames of 0.02 s make 0.2 s, long enough for the first write to be tried and to fail.
  Frames(*h, 10);
  EXPECT_TRUE(log.Contains("Cannot save Level", engine::LogLevel::Error));
  fs::remove(File("Level"));
  Frames(*h, 60);  // 1.2 s
  Restart();
  EXPECT_EQ(mgr().LoadData("Level"), std::optional<std::string>("{\"lv\":9}"));
}

TEST_F(ChannelFacade, TheShutdownFlushWritesWhatFailedBefore) {
  fs::create_directory(File("Talent"));
  mgr().SaveData(DataEnum::Talent, "{\"t\":1}");
  // No PlatformAddin exists in this test, so the cache is advanced by hand. The failed document
  // must stay in the cache, since the flush below has no other source for it.
  mgr().UpdateSaveCache(0.2f);
  fs::remove(File("Talent"));
  mgr().FlushSaveCache();
  Restart();
  EXPECT_EQ(mgr().LoadData("Talent"), std::optional<std::string>("{\"t\":1}"));
}

}  // namespace
