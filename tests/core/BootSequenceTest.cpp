/*
 * Runs the game's start-up frame by frame and checks its order and timing: the loading scene
 * starts the platform, asks for the player data registry, fills the bar and then swaps in the main
 * scene. Boot puts a recording platform in place and counts registry requests through a hook.
 * MainStart repeats the main scene's start with developer mode on and off, and DeveloperData adds
 * a local server that plays the back end. Hooks and settings that start-up reads early have to be
 * set before h.Boot(), and pointers into the loading scene are void after the swap.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/core/BootWorld.h"
#include "core/Enter.h"
#include "core/GameAppLoadAddin.h"
#include "core/MainSceneAddin.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Settings.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/LoopbackServer.h"

namespace {

using engine::GameObject;

class Boot : public ::testing::Test {
 protected:
  // registryRequested is static and would carry its value over from an earlier test, so it is
  // cleared first. The hook stands in for building the registry and notes how often and in which
  // frame it was asked for.
  Boot() : h(BootFixture()) {
    GameHooks::registryRequested = false;
    GameHooks::PlayerDataCtorLastCheck.Install([this] {
      ++ctorCalls;
      ctorFrame = engine::Time::frameCount();
    });
  }
  BootPlatform& platform() { return scope.platform(); }
  // Looks the component up afresh and gives null when the loading object is not there. The scene
  // swap destroys the component, so a result must not be used past it.
  Enter* enter() {
    GameObject* g = GameObject::Find("Canvas/Loading");
    return g ? g->GetComponent<Enter>() : nullptr;
  }
  bool InMainScene() { return GameObject::Find("MainSceneAddin") != nullptr; }

  // Declared before h, so the platform is in place when the harness is built and is still there
  // while the harness is torn down.
  BootPlatformScope scope;
  testing_support::Harness h;
  int ctorCalls = 0;
  // No frame has the number -1, so a comparison with the platform's frame cannot pass before the
  // hook has run.
  int64_t ctorFrame = -1;
};

TEST_F(Boot, PlatformStartsAt005AndTheRegistryFollowsInTheSameFrame) {
  ASSERT_TRUE(h.Boot());
  Enter* e = enter();
  ASSERT_NE(e, nullptr);
  // Two frames end before the 0.05 s mark, so neither the platform nor the registry has been asked
  // for yet.
  h.Step(kFrame, 2);
  EXPECT_EQ(platform().initCount, 0);
  EXPECT_EQ(ctorCalls, 0);
  ASSERT_TRUE(StepFor(h, [&] { return e->isPlatforOK; }, 1));
  // The start may come up to one frame late, as time moves in whole frames. The next check rules
  // out an early start, with 1e-4 left for rounding.
  EXPECT_NEAR(platform().initTime, 0.05, kFrame + 1e-4);
  EXPECT_GE(platform().initTime, 0.05 - 1e-4);
  EXPECT_TRUE(e->isPlatforOK);
  EXPECT_EQ(ctorCalls, 1);
  EXPECT_EQ(ctorFrame, platform().initFrame);
  EXPECT_FALSE(e->nextScene);
  // Start-up asks for the registry once, however long it runs.
  ASSERT_TRUE(StepFor(h, [&] { return InMainScene(); }, 3));
  // Two more seconds in the main scene would show a repeated request.
  h.Run(2);
  EXPECT_EQ(ctorCalls, 1);
  EXPECT_EQ(platform().initCount, 1);
}

TEST_F(Boot, TheBarCreepsToNinetyPercentUntilTheSceneHasLoaded) {
  ASSERT_TRUE(h.Boot());
  Enter* e = enter();
  // A main scene that never arrives: the bar stops at 0.9 and the game waits there.
  e->loadSceneName = "Missing";
  // Twelve seconds let the creeping bar reach its limit, so the value read below is where it stays
  // and not one it passes through.
  h.Run(12);
  EXPECT_FLOAT_EQ(e->_curFillAmount, 0.9f);
  // The fill is drawn as the width of the bar, 800 when full, so 0.9 gives 720.
  EXPECT_FLOAT_EQ(e->_loading->sizeDelta.x, 0.9f * 800);
  EXPECT_EQ(platform().gameEnterCount, 0);
  EXPECT_FALSE(InMainScene());
}

TEST_F(Boot, AfterTheLoadTheBarFillsAtTwoPerSecondThenTheSceneIsEnteredOnce) {
  ASSERT_TRUE(h.Boot());
  Enter* e = enter();
  float maxBefore = 0;
  // The condition also samples: as long as the target is not 1, the scene is still loading and the
  // highest fill seen is kept. The frame in which the target becomes 1 is left out of the maximum.
  ASSERT_TRUE(StepFor(h, [&] {
    if (e->targetFillAmount != 1) maxBefore = std::max(maxBefore, e->_curFillAmount);
    return e->targetFillAmount == 1;
  }, 2));
  EXPECT_LE(maxBefore, 0.9f);
  EXPECT_FLOAT_EQ(e->curAddFillScale, 2);
  const float from = e->_curFillAmount;
  const double loadedAt = engine::Time::time();
  // This reference turns empty once the component is destroyed, which the raw pointer e cannot
  // show.
  engine::Ref<Enter> alive(e);
  ASSERT_TRUE(StepFor(h, [&] { return platform().gameEnterCount > 0; }, 2));
  const double took = engine::Time::time() - loadedAt;
  // The rest of the bar at 2 per second: from a fill of 0.5 it would take (1 - 0.5) / 2 = 0.25 s.
  // Two frames of slack cover the rounding at either end.
  EXPECT_NEAR(took, (1 - from) / 2, 2 * kFrame);
  // Activation swaps the scenes at the end of that frame.
  h.Step();
  EXPECT_TRUE(InMainScene());
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TestMain");
  // Running on shows that the entry is reported once and not again in later frames.
  h.Run(2);
  EXPECT_EQ(platform().gameEnterCount, 1);
  ASSERT_NE(PlatformAddin::Instance(), nullptr);
  EXPECT_TRUE(PlatformAddin::Instance()->isPlayGameOk);
}

TEST_F(Boot, ANotReadyPlatformIsWaitedForUntilItsDataWaitRunsOut) {
  platform().ready = false;
  platform().waitTime = 1;
  ASSERT_TRUE(h.Boot());
  h.Run(0.9);
  EXPECT_EQ(ctorCalls, 0);
  ASSERT_TRUE(StepFor(h, [&] { return ctorCalls > 0; }, 0.5));
  // The platform starts at 0.05 s and its data wait lasts 1 s, so the registry follows at about
  // 1.05 s although the platform never became ready.
  EXPECT_NEAR(engine::Time::time(), 1.05, 2 * kFrame);
}

// SetJindu limits the fill to 1, so 1.7 gives a width of 800 and not 1360. Only the width follows
// the fill, the height stays 30, and a later smaller value moves the bar back: 0.25 gives 200.
TEST_F(Boot, ProgressAboveOneShowsAFullBar) {
  ASSERT_TRUE(h.Boot());
  h.Step();
  Enter* e = enter();
  e->SetJindu(1.7f);
  EXPECT_FLOAT_EQ(e->_curFillAmount, 1);
  EXPECT_FLOAT_EQ(e->_loading->sizeDelta.x, 800);
  EXPECT_FLOAT_EQ(e->_loading->sizeDelta.y, 30);
  e->SetJindu(0.25f);
  EXPECT_FLOAT_EQ(e->_loading->sizeDelta.x, 200);
}

TEST_F(Boot, ASecondStartUpReusesTheInitialisedFacade) {
  ASSERT_TRUE(h.Boot());
  ASSERT_TRUE(StepFor(h, [&] { return InMainScene(); }, 3));
  PlatformAddin* first = PlatformAddin::Instance();
  // Goes back to the loading scene while the platform object of the first run is still alive. The
  // step below carries out the swap.
  ASSERT_TRUE(engine::SceneManager::LoadScene("EnterScene"));
  h.Step();
  ASSERT_NE(enter(), nullptr);
  Enter* again = enter();
  ASSERT_TRUE(StepFor(h, [&] { return again->isPlatforOK; }, 1));
  // The facade answers at once; the registry step follows in the frame of the request.
  EXPECT_EQ(ctorCalls, 2);
  EXPECT_EQ(platform().initCount, 1);
  EXPECT_EQ(PlatformAddin::Instance(), first);
  ASSERT_TRUE(StepFor(h, [&] { return InMainScene(); }, 3));
  int addins = 0;
  // An object marked for destruction can still be listed among the roots, so it is not counted.
  // Each match adds 1 to the sum.
  for (auto& root : h.world().roots()) addins += root->name() == "PlatformAddin" && !root->IsDestroyPending();
  EXPECT_EQ(addins, 1);
}

TEST_F(Boot, TheNoticeFollowsThePlatformAndOneTipIsShown) {
  // The marked text lets the shown tip be traced back to its key.
  CoreHooks::GetLang1.Install([](const std::string& k) { return "text of " + k; });
  ASSERT_TRUE(h.Boot());
  h.Step();
  // The offline platform shows no registration notice.
  EXPECT_FALSE(GameObject::Find("Canvas/Loading/Ruanzhu"));
  std::string tip = h.Text("Canvas/Loading/Tip");
  auto* load = GameObject::Find("Canvas/Loading")->GetComponent<GameAppLoadAddin>();
  int shown = 0, index = -1;
  for (int i = 0; i < 3; ++i)
    if (load->randomImage[i]->gameObject()->activeSelf()) {
      ++shown;
      index = i;
    }
  // Exactly one of the three pictures is on, and its index also selects the tip, so picture and
  // text belong together.
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(tip, "text of " + load->randomTips[index]);
}

// The tip is picked when the loading screen starts, 0.05 s before the platform start loads the
// text tables; its text follows once they are there.
TEST_F(Boot, TheTipShowsItsTextOnceTheTablesHaveLoaded) {
  bool loaded = false;
  // Taking over this hook means taking over the duty to call finish, through which the caller
  // learns that the tables are there. It is tested first because calling an empty std::function
  // throws.
  CoreHooks::LoadConfigTables.Install([&](const std::function<void()>& finish) {
    loaded = true;
    if (finish) finish();
  });
  // Until the tables are loaded a key comes back unchanged, which is how the early tip is told
  // from the final one.
  CoreHooks::GetLang1.Install([&](const std::string& k) { return loaded ? "text of " + k : k; });
  ASSERT_TRUE(h.Boot());
  h.Step();
  auto* load = GameObject::Find("Canvas/Loading")->GetComponent<GameAppLoadAddin>();
  int index = -1;
  for (int i = 0; i < 3; ++i)
    if (load->randomImage[i]->gameObject()->activeSelf()) index = i;
  ASSERT_GE(index, 0);
  const std::string key = load->randomTips[index];
  EXPECT_EQ(h.Text("Canvas/Loading/Tip"), key);
  ASSERT_TRUE(StepFor(h, [&] { return loaded; }, 1));
  // One more frame gives the tip the chance to pick up its text.
  h.Step();
  EXPECT_EQ(h.Text("Canvas/Loading/Tip"), "text of " + key);
}

// The parameter is the developer mode flag of the platform. It is set before h.Boot(), so the
// whole start runs under it.
class MainStart : public Boot, public ::testing::WithParamInterface<bool> {};

TEST_P(MainStart, RunsItsStepsInOrder) {
  platform().gm = GetParam();
  // A clip in the loader's cache plays inside the call, so the order shows.
  bool cached = false;
  PlatformMgr::Instance().LoadAudioClip("SoundMuisc/BGM.mp3", [&](auto) { cached = true; });
  h.Step();
  ASSERT_TRUE(cached);
  auto* recorder = engine::AudioSystem::Current().recorder();
  ASSERT_NE(recorder, nullptr);
  std::vector<std::string> steps;
  // Adds one entry per recorded voice, so a second clip would lengthen the list and fail the exact
  // comparison. The panel is reached through the component, as it is expected to be switched off
  // at this point.
  GameHooks::CheckAllSystemOpen.Install([&] {
    for (auto& v : recorder->voices()) steps.push_back("music:" + v.clip);
    GameObject* root = GameObject::Find("MainSceneAddin")->GetComponent<MainSceneAddin>()->RootPanel;
    steps.push_back(root->activeSelf() ? "windows:root-on" : "windows:root-off");
  });
  GameHooks::GuidMgrInit.Install([&] {
    // Here the lookup by path is itself the check: it is expected to find the panel only after it
    // has been switched on.
    steps.push_back(GameObject::Find("Canvas/RootPanel") ? "guid:root-on" : "guid:root-off");
  });
  ASSERT_TRUE(h.Boot());
  ASSERT_TRUE(StepFor(h, [&] { return InMainScene(); }, 3));
  h.Step(kFrame, 3);
  EXPECT_EQ(steps, (std::vector<std::string>{"music:BGM", "windows:root-off", "guid:root-on"}));
  GameObject* gm = GameObject::Find("Canvas")->FindChild("GM");
  // The GM object must be there with developer mode on and absent with it off.
  EXPECT_EQ(gm != nullptr, GetParam());
}

INSTANTIATE_TEST_SUITE_P(DeveloperMode, MainStart, ::testing::Bool());

TEST_F(Boot, TwoDelayedChecksWithinTheDelayPollOnce) {
  ASSERT_TRUE(h.Boot());
  ASSERT_TRUE(StepFor(h, [&] { return InMainScene(); }, 3));
  h.Step();
  auto& queue = WindowsManager::Instance();
  // Requests whose panel cannot load are used up one per poll.
  for (int i = 0; i < 3; ++i)
    queue.PushMission(EWinMissionType::SystemOpen, "NoSuchPanel", std::to_string(i), EWinMissionPriority::Normal);
  auto* main = GameObject::Find("MainSceneAddin")->GetComponent<MainSceneAddin>();
  // Time runs in whole frames of 1/60 s, so the 0.03 s below take two frames and the 0.02 s after
  // the second call two more.
  main->DelayCheckWindowMgr();
  h.Run(0.03);
  main->DelayCheckWindowMgr();
  h.Run(0.02);
  // 0.067 s after the first call: the second call restarted the wait.
  EXPECT_EQ(queue.windowNormalMissions.size(), 3u);
  h.Run(0.3);
  // One request fewer after two calls: they led to a single poll. A call made after that poll
  // starts a new wait and uses up the next request.
  EXPECT_EQ(queue.windowNormalMissions.size(), 2u);
  main->DelayCheckWindowMgr();
  h.Run(0.3);
  EXPECT_EQ(queue.windowNormalMissions.size(), 1u);
}

// The developer entry that fills the save documents from the back end.
class DeveloperData : public Boot {
 protected:
  // Answers the back end's request with the given text in "data.file". That text is itself a JSON
  // document, so it is encoded twice: once by the caller and once by dump() here.
  void Serve(const std::string& file) {
    nlohmann::json answer = {{"code", 200}, {"data", {{"file", file}}}};
    const std::string body = answer.dump();
    // The handler runs after Serve has returned, so it holds its own copy of body. The request is
    // kept in a member for the test to compare.
    server.server().Post("/wechat/getfile", [this, body](const httplib::Request& req, httplib::Response& res) {
      received = req.body;
      res.set_content(body, "application/json");
    });
    server.Start();
    // Merged once the server has started, and called by the tests before h.Boot(), so start-up
    // finds the local address and the two ids.
    engine::Settings::Current().MergeJson(
        {{"web", {{"miniGameBase", server.Url("")}}}, {"developer", {{"appId", "app-1"}, {"openId", "open-2"}}}});
  }
  testing_support::LoopbackServer server;
  std::string received;
};

TEST_F(DeveloperData, StoresOnlyTheGamesSaveKeysThenStartsOnce) {
  // Keeps the keys in the order they are added. A plain json object sorts them, which would put
  // Currency ahead of Level and break the checks by index below.
  nlohmann::ordered_json file;
  file["Level"] = "{\"lv\":3}";
  file["../../outside"] = "x";
  file["Currency"] = "{\"list\":[]}";
  // A known key is not enough, as its value has to be a text: 5 is refused, while the empty text
  // of the next entry is stored.
  file["Bag"] = 5;
  file["EnterCnt"] = "";
  file["bassDataTest2Level"] = "y";
  Serve(file.dump());
  ASSERT_TRUE(h.Boot());
  enter()->TestGetPlayerData();
  // An accepted call clears the flag, which holds the registry step back until the answer has been
  // handled.
  EXPECT_FALSE(enter()->nextScene);
  ASSERT_TRUE(h.StepUntil([&] { return ctorCalls > 0; }, 10));
  auto sent = nlohmann::json::parse(received);
  EXPECT_EQ(sent, (nlohmann::json{{"app_id", "app-1"}, {"openid", "open-2"}}));
  // Of the six entries Level, Currency and EnterCnt remain, in file order. The other three are
  // named in the log.
  ASSERT_EQ(platform().writes.size(), 3u);
  EXPECT_EQ(platform().writes[0].key, "Level");
  EXPECT_EQ(platform().writes[0].data, "{\"lv\":3}");
  EXPECT_FALSE(platform().writes[0].cloud);
  EXPECT_EQ(platform().writes[1].key, "Currency");
  EXPECT_EQ(platform().writes[2].key, "EnterCnt");
  EXPECT_TRUE(h.log().Contains("\"../../outside\""));
  EXPECT_TRUE(h.log().Contains("\"Bag\""));
  EXPECT_TRUE(h.log().Contains("\"bassDataTest2Level\""));
  // The platform had come up by the time the answer arrived: the registry waited for it.
  EXPECT_EQ(platform().initCount, 1);
  ASSERT_TRUE(StepFor(h, [&] { return InMainScene(); }, 3));
  h.Run(1);
  EXPECT_EQ(ctorCalls, 1);
}

// An answer without "data" stores nothing, yet the registry step still follows, so a failed
// request does not leave the player on the loading screen.
TEST_F(DeveloperData, AnAnswerWithoutDocumentsStillStartsTheGame) {
  server.server().Post("/wechat/getfile", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"code\":500}", "application/json");
  });
  server.Start();
  engine::Settings::Current().MergeJson({{"web", {{"miniGameBase", server.Url("")}}}});
  ASSERT_TRUE(h.Boot());
  enter()->TestGetPlayerData();
  ASSERT_TRUE(h.StepUntil([&] { return InMainScene(); }, 10));
  EXPECT_TRUE(platform().writes.empty());
  EXPECT_EQ(ctorCalls, 1);
}

// Covers two refusals: the first call comes with developer mode off, the second with it on but
// after the registry was requested. The empty received text shows that neither call reached the
// server.
TEST_F(DeveloperData, IsRefusedOutsideDeveloperModeAndOnceTheRegistryIsBuilt) {
  Serve("{\"Level\":\"{}\"}");
  platform().gm = false;
  ASSERT_TRUE(h.Boot());
  enter()->TestGetPlayerData();
  // The refused call leaves the flag set, so the normal start goes on by itself.
  EXPECT_TRUE(enter()->nextScene);
  platform().gm = true;
  ASSERT_TRUE(StepFor(h, [&] { return ctorCalls > 0; }, 1));
  enter()->TestGetPlayerData();
  h.Run(0.5);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(platform().writes.empty());
  EXPECT_EQ(ctorCalls, 1);
}

// Hostile answers of the back end: each one is a warning line and stores nothing.
TEST_F(DeveloperData, AnswersOfTheWrongShapeStoreNothing) {
  // The brackets are balanced, so the text is well formed and its depth alone has to get it
  // refused.
  const std::string deep = std::string(60000, '[') + std::string(60000, ']');
  // Wraps the value in a correct envelope, so only the inner document can be the cause of the
  // refusal.
  auto answer = [](const nlohmann::json& file) { return nlohmann::json{{"data", {{"file", file}}}}.dump(); };
  struct Case {
    const char* what;
    std::string body;
    const char* line;
  };
  // The first four bodies fail at the envelope, the fifth at the type of "data.file", the rest
  // inside the document. 1e400 lies beyond the double range of about 1.8e308. The document with
  // that number also holds a valid Level, which must not be stored either: a document is taken as
  // a whole or not at all.
  const std::vector<Case> cases = {
      {"not JSON", "{\"file\": ", "the answer is not a JSON object"},
      {"nested 60000 deep", "{\"file\":" + deep + "}", "nested deeper than 64 levels"},
      {"a number beyond double range", R"({"file":1, "code":1e400})", "number overflow"},
      {"no data object", R"({"file":1})", "has no \"data\" object"},
      {"a file that is no text", answer(5), "\"data.file\" is not a text"},
      {"documents nested 60000 deep", answer("{\"Level\":" + deep + "}"), "nested deeper than 64 levels"},
      {"documents with a number beyond double range", answer(R"({"Level":"{}","x":1e400})"), "number overflow"},
      {"documents that are no object", answer("[\"Level\"]"), "\"data.file\" is not a JSON object"},
  };
  ASSERT_TRUE(h.Boot());
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged by an earlier one cannot satisfy the check.
    engine::LogCapture log;
    EXPECT_EQ(Enter::StoreTestPlayerData(c.body), 0) << c.what;
    EXPECT_TRUE(log.Contains(c.line, engine::LogLevel::Warning)) << c.what;
  }
  EXPECT_TRUE(platform().writes.empty());
}

TEST(SaveKeys, TheFixedListOfSaveKeys) {
  for (const char* key : {"Currency", "Bass", "ChongZhi", "Pay", "EnterCnt", "YingsiZhengceKey", "VerifyIdcard",
                          "GonggaoManager"})
    EXPECT_TRUE(Enter::IsKnownSaveKey(key)) << key;
  // Keys have to match exactly: a lower-case first letter, a trailing blank or an added path part
  // makes a key unknown.
  for (const char* key : {"", "currency", "1", "../Currency", "Currency/..", "uuid.dat", "EnterCnt "})
    EXPECT_FALSE(Enter::IsKnownSaveKey(key)) << key;
}

}  // namespace
