// The first start of an installation: the gate over the stored flags and the real-name switch,
// the consent panel, the real-name panel, and the SDK start-up that consent unlocks, through
// the facade against the stand-in back ends.
#include <algorithm>
#include <atomic>
#include <optional>

#include "IdentityWorld.h"
#include "channel/APKShimingTipsPanel.h"
#include "channel/APKYinsizhengcePanel.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/ui/InputField.h"
#include "support/FakeAdSdk.h"
#include "support/core/ToastRecorder.h"

namespace {

using corvane::APKShimingTipsPanel;
using corvane::Chuanshanjia;
using engine::GameObject;

// Stored flags, saved and read through the layer. A missing flag and an empty one are different
// values here, though the gate treats both as not given.
constexpr const char* kConsent = "YingsiZhengceKey";
constexpr const char* kVerified = "VerifyIdcard";
constexpr const char* kSwitch = "/api/v1/ad/csj";
constexpr const char* kVerify = "/api/v1/VerifyIdcard";
constexpr const char* kRoot = "Canvas/OpenPanelMgr/";
constexpr const char* kName = "张三";
constexpr const char* kCard = "110101199003074514";

// An answer with status 200 and the given body, for cases where the content and not the transport
// decides.
backend::Fault Body(const std::string& body) { return backend::Fault{backend::Fault::Body, 200, body, 0}; }

// Plays whole starts of the game: stored flags, then Init for the switch query, then Enter for the
// gate, then taps on the panels. Tests vary that order on purpose, since the gate works from the
// flags as they stand at the entry.
class FirstStart : public IdentityWorld {
 protected:
  // The base constructor has already started a run, so there is a world to build the scene in.
  FirstStart() { MakeScene(); }
  // The recorders are released here, before the base destructor ends the run they belong to.
  ~FirstStart() override { DropScene(); }

  // The next start of the game on the same folder.
  void Restart(const std::string& family = "ostrel") {
    // The old recorders go before StartRun ends the old run, and the scene comes after it, because
    // it must be built in the new world.
    DropScene();
    StartRun(family);
    MakeScene();
  }
  // A new installation: an empty folder, a stand-in with no requests or faults.
  void Reinstall(const std::string& family = "ostrel") {
    DropScene();
    // Ending the run first lets requests under way finish before the folder is emptied and the
    // request list cleared, so nothing of the old installation shows up in the new one. StartRun
    // calls EndRun again, which returns at once with no harness left.
    EndRun();
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
    server.ClearFaults();
    server.ClearRequests();
    StartRun(family);
    MakeScene();
  }
  // The main scene's panel manager (panels open without a backdrop unless a test asks).
  void MakeScene() {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    GameObject* mgr = GameObject::Create("OpenPanelMgr", canvas, true);
    mgr->AddComponent<UIOpenPanelMgr>()->useBlur = false;
    ads = std::make_unique<testing_support::FakeAdSdk>();
    toasts = std::make_unique<testing_support::ToastRecorder>();
  }
  // Releases just the two recorders; the scene objects are left to the end of the run.
  void DropScene() {
    toasts.reset();
    ads.reset();
  }

  // The layer made anew on other back-end addresses (the platform object stays).
  void UseBackEnds(const std::string& gameApi, const std::string& miniGame) {
    // The settings change before the facade is reset, so that the layer made next picks up the new
    // addresses. The new facade then needs the existing scene object handed to it again.
    engine::Settings::Current().MergeJson({{"web", {{"gameApiBase", gameApi}, {"miniGameBase", miniGame}}}});
    PlatformMgr::ResetInstance();
    PlatformMgr::Instance().SetAddin(GameObject::Find("PlatformAddin")->GetComponent<PlatformAddin>());
  }
  // Init with every answer delivered.
  void Init() {
    layer().Init();
    // Waiting here means the switch answer is already stored when a test goes on to Enter. Tests
    // about a late answer call layer().Init() themselves.
    ASSERT_TRUE(Settle());
  }
  // The main scene is entered; the gate and the template loads run.
  void Enter() {
    PlatformMgr::Instance().GetAddin()->GameEnterOk();
    // Twenty frames of 1/60 s, a third of a second, give the gate and the panel loads time to
    // finish.
    h->Step(1.0f / 60, 20);
  }
  std::vector<std::string> Panels() {
    std::vector<std::string> out;
    GameObject* root = GameObject::Find("Canvas/OpenPanelMgr");
    // A closed panel stays a child until its destruction is carried out, so those pending are left
    // out of the list.
    for (int i = 0; i < root->childCount(); ++i)
      if (!root->GetChild(i)->IsDestroyPending()) out.push_back(root->GetChild(i)->name());
    return out;
  }
  // Gives nullopt for a flag never stored and "" for one stored empty; the gate table checks both.
  std::optional<std::string> Flag(const char* key) { return layer().LoadData(key); }
  size_t Sent(const std::string& path) const {
    size_t n = 0;
    // The comparison adds 1 for each request on the path and 0 for the others.
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
  // What consent unlocked: the host's event class, the advert and the stored Android id.
  bool SdkStarted() { return host->Count("EventPoint.InitEventSdk") > 0; }
  bool Tap(const std::string& path) { return h->Tap(kRoot + path); }
  void Type(const std::string& name, const std::string& id) {
    GameObject* panel = GameObject::Find(std::string(kRoot) + "APKShimingTipsPanel");
    // A failed assertion leaves just this helper, before the null panel is used.
    ASSERT_NE(panel, nullptr);
    auto* p = panel->GetComponent<APKShimingTipsPanel>();
    p->_nameInput->SetText(name);
    p->_idInput->SetText(id);
  }
  // A fresh player with consent given and the real-name panel open.
  void OpenRealNamePanel() {
    // The layer's Init is not called, so no switch query can store the verified flag and the gate
    // has to open the real-name panel.
    layer().SaveDataNoCloud(kConsent, "1");
    Enter();
    ASSERT_EQ(Panels(), std::vector<std::string>{"APKShimingTipsPanel"});
    // Cleared so that tests look at what follows the opening. The panel's show event may still
    // arrive after this point.
    server.ClearRequests();
  }

  std::unique_ptr<testing_support::FakeAdSdk> ads;
  std::unique_ptr<testing_support::ToastRecorder> toasts;
};

// Each row sets the stored flags and the switch answer, then checks the panel, the SDK start-up
// and the flag left behind. Consent comes first: without it the consent panel opens whatever the
// check says. With it the SDK starts, and the real-name panel opens if the verified flag is
// missing or empty after the answer.
TEST_F(FirstStart, TheGateOpensThePanelTheStoredFlagsAndTheSwitchAnswerAskFor) {
  struct Case {
    const char* what;
    std::optional<std::string> consent, verified;
    std::string switchBody;  // empty: the stand-in's own answer ("is" "0")
    std::vector<std::string> panels;
    bool sdk;
    std::optional<std::string> verifiedAfter;
  } cases[] = {
      {"fresh, check needed", {}, {}, R"({"code":200,"data":{"is":"1"}})", {"APKYinsizhengcePanel"}, false, {}},
      {"fresh, no check needed", {}, {}, "", {"APKYinsizhengcePanel"}, false, "1"},
      {"consent stored empty", "", {}, R"({"code":200,"data":{"is":"1"}})", {"APKYinsizhengcePanel"}, false, {}},
      {"consent, check needed", "1", {}, R"({"code":200,"data":{"is":"1"}})", {"APKShimingTipsPanel"}, true, {}},
      {"consent, check failed", "1", "", R"({"code":500})", {"APKShimingTipsPanel"}, true, ""},
      {"consent, check passed", "1", "1", R"({"code":200,"data":{"is":"1"}})", {}, true, "1"},
      {"consent, no check needed", "1", {}, R"({"code":200,"data":{"is":0}})", {}, true, "1"},
      // The gate counts any text; the switch query only "1".
      {"odd flags", "yes", "x", R"({"code":200,"data":{"is":"1"}})", {}, true, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reinstall();
    if (!c.switchBody.empty()) server.SetFault(kSwitch, Body(c.switchBody));
    else server.ClearFaults();
    // The flags are saved before Init, since the stored verified flag decides whether the switch
    // query is sent.
    if (c.consent) layer().SaveDataNoCloud(kConsent, *c.consent);
    if (c.verified) layer().SaveDataNoCloud(kVerified, *c.verified);
    Init();
    Enter();
    EXPECT_EQ(Panels(), c.panels);
    EXPECT_EQ(SdkStarted(), c.sdk);
    EXPECT_EQ(Flag(kVerified), c.verifiedAfter);
    // A stored "1" makes the query needless. Missing, empty and "x" all send it, so the last row
    // asks although the gate already counts "x" as verified.
    EXPECT_EQ(Sent(kSwitch), c.verified == "1" ? 0u : 1u);
    if (!c.sdk) {
      // Nothing of the device is touched before consent.
      EXPECT_EQ(host->Count("GetAndroidId"), 0u);
      EXPECT_TRUE(PlatformMgr::Instance().GetAddin()->gameObject()->GetComponents<corvane::OAIDHelper>().empty());
      EXPECT_TRUE(ads->ads.empty());
      EXPECT_FALSE(prefs().HasKey("Android_id"));
    } else {
      EXPECT_EQ(prefs().GetString("Android_id"), *host->androidId);
      // Consent creates one advert and requests one load for it.
      ASSERT_EQ(ads->ads.size(), 1u);
      EXPECT_EQ(ads->ads[0]->loads, 1);
    }
    server.ClearFaults();
  }
}

TEST_F(FirstStart, AnEntryWhileTimeStandsStillWaitsUntilTimeRuns) {
  Init();
  engine::Time::SetTimeScale(0);
  // The entry is made with the time scale at 0, so the gate's wait cannot elapse, however many
  // frames run. Once time runs, the same entry opens the panel without a second call.
  Enter();
  h->Run(2);
  EXPECT_TRUE(Panels().empty());
  engine::Time::SetTimeScale(1);
  h->Step(1.0f / 60, 20);
  EXPECT_EQ(Panels(), std::vector<std::string>{"APKYinsizhengcePanel"});
}

// Entries are not guarded against repetition: each one initialises the event class and the advert
// SDK again and adds another OAIDHelper. The advert object is reused and loads again, so after
// three entries there is one advert with three loads.
TEST_F(FirstStart, EveryEntryWithConsentRunsTheSdkStartUpAgain) {
  layer().SaveDataNoCloud(kConsent, "1");
  layer().SaveDataNoCloud(kVerified, "1");
  auto helpers = [] {
    return PlatformMgr::Instance().GetAddin()->gameObject()->GetComponents<corvane::OAIDHelper>().size();
  };
  for (size_t entry = 1; entry <= 3; ++entry) {
    Enter();
    EXPECT_EQ(host->Count("EventPoint.InitEventSdk"), entry);
    EXPECT_EQ(helpers(), entry);
    // std::count returns a signed difference type, so the unsigned entry number is cast to match
    // it.
    EXPECT_EQ(std::count(ads->calls.begin(), ads->calls.end(), "Init " + Chuanshanjia::AppId),
              static_cast<std::ptrdiff_t>(entry));
  }
  ASSERT_EQ(ads->ads.size(), 1u);
  EXPECT_EQ(ads->ads[0]->loads, 3);
  // The Android id is read once: it is stored from the first start-up on.
  EXPECT_EQ(host->Count("GetAndroidId"), 1u);
  EXPECT_TRUE(Panels().empty());
}

// The channel layer with its update check counted.
class CountingLayer : public Chuanshanjia {
 public:
  // Static, because the factory creates the layer and the test holds no pointer to it. The count
  // therefore outlives each instance and is reset for every case.
  static inline int updateChecks = 0;
  void CheckUpdateAPK() override { ++updateChecks; }
};

TEST_F(FirstStart, OnlyAPassedCheckStartsTheUpdateCheck) {
  struct Case {
    const char* verified;
    int checks;
  } cases[] = {{"1", 1}, {"x", 0}, {"", 0}};
  // The gate lets "x" through, but the update check wants exactly "1". An empty flag stops at the
  // real-name panel instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verified);
    Reinstall();
    PlatformMgr::ResetInstance();
    // Set anew for each case, because Reinstall starts a run and that puts the usual factory back.
    // The facade is reset before it, so that the next Instance() builds a CountingLayer.
    PlatformMgr::SetPlatformFactory([] { return std::make_unique<CountingLayer>(); });
    PlatformMgr::Instance().SetAddin(GameObject::Find("PlatformAddin")->GetComponent<PlatformAddin>());
    CountingLayer::updateChecks = 0;
    layer().SaveDataNoCloud(kConsent, "1");
    layer().SaveDataNoCloud(kVerified, c.verified);
    Enter();
    EXPECT_TRUE(SdkStarted());
    EXPECT_EQ(CountingLayer::updateChecks, c.checks);
  }
}

// A present value other than 1, as number or text, means no check is needed, so even 2 stores the
// flag. A missing or null value, an error code, a body that is not JSON or data of the wrong type
// stores nothing, and the player is still asked.
TEST_F(FirstStart, TheSwitchAnswerStoresTheFlagOnlyWhenItSaysNoCheckIsNeeded) {
  struct Case {
    const char* body;
    bool stored;
  } cases[] = {
      {R"({"code":200,"data":{"is":0}})", true},   {R"({"code":200,"data":{"is":"0"}})", true},
      {R"({"code":200,"data":{"is":2}})", true},   {R"({"code":200,"data":{"is":"1"}})", false},
      {R"({"code":200,"data":{"is":1}})", false},  {R"({"code":200,"data":{}})", false},
      {R"({"code":500})", false},                  {"{}", false},
      {R"({"code":200,"data":{"is":null}})", false}, {"<html>busy</html>", false},
      {R"({"code":200,"data":"0"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Reinstall();
    server.SetFault(kSwitch, Body(c.body));
    Init();
    EXPECT_EQ(Flag(kVerified).has_value(), c.stored);
    if (c.stored) {
      EXPECT_EQ(*Flag(kVerified), "1");
    }
    server.ClearFaults();
  }
  // The query names the app and the installation.
  Reinstall();
  Init();
  for (const auto& r : server.Requests()) {
    if (r.path != kSwitch) continue;
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.QueryPairs(), (std::vector<std::pair<std::string, std::string>>{
                                  {"appkey", layer().AppKey}, {"uuid", corvane::PersistentUUID::GetUUID()}}));
  }
  // The loop above would pass with no matching request at all; this count makes sure that one was
  // checked.
  EXPECT_EQ(Sent(kSwitch), 1u);
  // A dropped connection changes nothing either.
  Reinstall();
  // The connection is refused, so there is no body to judge and the flag has to stay missing.
  server.SetFault(kSwitch, backend::Fault{backend::Fault::Refuse});
  Init();
  EXPECT_FALSE(Flag(kVerified));
}

TEST_F(FirstStart, ASwitchAnswerAfterThePanelOpenedCountsFromTheNextEntry) {
  layer().SaveDataNoCloud(kConsent, "1");
  server.SetFault(kSwitch, backend::Fault{backend::Fault::Delay, 200, "", 400});
  // Called directly, because the fixture's Init would wait for the delayed answer and the panel
  // would never open ahead of it.
  layer().Init();
  Enter();
  ASSERT_EQ(Panels(), std::vector<std::string>{"APKShimingTipsPanel"});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Flag(kVerified), "1");
  // The late answer stores the flag but does not close a panel the player may already be filling
  // in.
  EXPECT_EQ(Panels(), std::vector<std::string>{"APKShimingTipsPanel"});
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/CloseBtn"));
  h->Step();
  // The same entry now finds the flag stored, so the gate opens nothing.
  Enter();
  EXPECT_TRUE(Panels().empty());
}

// In this family is_realname 1 means the player is already verified, and that alone stores the
// flag. Compare the other family's switch, where 1 means that a check is needed.
TEST_F(FirstStart, TheMiniGameFamilyAsksItsOwnBackEnd) {
  struct Case {
    const char* body;
    bool stored;
  } cases[] = {{R"({"code":0,"data":{"is_realname":1}})", true},
               {R"({"code":0,"data":{"is_realname":0}})", false},
               {R"({"code":0})", false},
               {"{}", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Reinstall("dygame");
    server.SetFault("/wechat/getrealname", Body(c.body));
    Init();
    EXPECT_EQ(Flag(kVerified).has_value(), c.stored);
    // The two queries exclude each other: this family leaves the switch address alone.
    EXPECT_EQ(Sent(kSwitch), 0u);
    size_t asked = 0;
    for (const auto& r : server.Requests())
      if (r.path == "/wechat/getrealname") {
        ++asked;
        EXPECT_EQ(nlohmann::json::parse(r.body), (nlohmann::json{{"app_id", layer().AppKey}}));
      }
    EXPECT_EQ(asked, 1u);
    server.ClearFaults();
  }
}

TEST_F(FirstStart, WithoutABackEndNoQueryGoesOutAndNoRealNamePanelEverOpens) {
  Restart();
  // Done before Init, so the layer that starts up already has no address to ask.
  UseBackEnds("", "");
  Init();
  EXPECT_TRUE(server.Requests().empty());
  Enter();
  ASSERT_EQ(Panels(), std::vector<std::string>{"APKYinsizhengcePanel"});
  ASSERT_TRUE(Tap("APKYinsizhengcePanel/Bg/YesBtn"));
  h->Step(1.0f / 60, 10);
  // Consent would normally lead on to the real-name panel. With no back end the check could not be
  // completed, so the panel is left out and the SDK starts all the same.
  EXPECT_TRUE(Panels().empty());
  EXPECT_TRUE(SdkStarted());
  EXPECT_EQ(Flag(kConsent), "1");
  // The missing panel does not come from a flag: nothing marks the player as verified.
  EXPECT_FALSE(Flag(kVerified));
  Enter();
  EXPECT_TRUE(Panels().empty());
  EXPECT_TRUE(server.Requests().empty());
}

// The order matters here: the flag is stored first, then the event is sent, so a reported
// agreement is one that a restart will find again.
TEST_F(FirstStart, AcceptingStoresConsentThenOpensTheRealNamePanelAndStartsTheSdk) {
  server.SetFault(kSwitch, Body(R"({"code":200,"data":{"is":"1"}})"));
  Init();
  Enter();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Events("qz_csj_privacy_show").size(), 1u);
  // The agreement event goes out after the flag is on disk.
  std::atomic<int> agreeWithFlag{-1};
  const std::filesystem::path flagFile = data.path() / "bassDataTest2YingsiZhengceKey";
  server.SetOnRequest([&](const backend::RecordedRequest& r) {
    for (const auto& [k, v] : r.FormPairs())
      if (k == "event_id" && v == "qz_csj_privacy_agree") agreeWithFlag = std::filesystem::exists(flagFile) ? 1 : 0;
  });
  ASSERT_TRUE(Tap("APKYinsizhengcePanel/Bg/YesBtn"));
  // Checked before any further frame: the tap itself stores consent and starts the SDK, while the
  // next panel needs the frames below.
  EXPECT_EQ(Flag(kConsent), "1");
  EXPECT_TRUE(SdkStarted());
  EXPECT_EQ(prefs().GetString("Android_id"), *host->androidId);
  h->Step(1.0f / 60, 10);
  ASSERT_TRUE(Settle());
  // The hook refers to locals of this test, so it is removed before later requests and the end of
  // the scope.
  server.SetOnRequest(nullptr);
  EXPECT_EQ(agreeWithFlag, 1);
  EXPECT_EQ(Panels(), std::vector<std::string>{"APKShimingTipsPanel"});
  EXPECT_EQ(Events("qz_csj_privacy_agree").size(), 1u);
  EXPECT_EQ(Events("qz_csj_certification_show").size(), 1u);
  // The next start shows no consent panel.
  Restart();
  server.SetFault(kSwitch, Body(R"({"code":200,"data":{"is":"1"}})"));
  Init();
  Enter();
  EXPECT_EQ(Panels(), std::vector<std::string>{"APKShimingTipsPanel"});
}

TEST_F(FirstStart, AcceptingWhenTheCheckIsPassedOnlyStartsTheSdk) {
  layer().SaveDataNoCloud(kVerified, "1");
  Init();
  Enter();
  ASSERT_TRUE(Tap("APKYinsizhengcePanel/Bg/YesBtn"));
  h->Step(1.0f / 60, 10);
  // The verified flag was stored beforehand, so consent has no second panel to lead to.
  EXPECT_TRUE(Panels().empty());
  EXPECT_EQ(host->Count("EventPoint.InitEventSdk"), 1u);
}

TEST_F(FirstStart, RefusingQuitsAndTheLinksGoToTheBridge) {
  Init();
  Enter();
  ASSERT_TRUE(Tap("APKYinsizhengcePanel/Bg/UserBtn"));
  ASSERT_TRUE(Tap("APKYinsizhengcePanel/Bg/PrivacyBtn"));
  EXPECT_EQ(host->Count("OpenLink " + Chuanshanjia::userURL), 1u);
  EXPECT_EQ(host->Count("OpenLink " + Chuanshanjia::privacyURL), 1u);
  EXPECT_NE(Chuanshanjia::userURL, Chuanshanjia::privacyURL);
  // Following the links must not count as a refusal; the quit request comes with the NoBtn tap.
  EXPECT_FALSE(h->world().quitRequested());
  ASSERT_TRUE(Tap("APKYinsizhengcePanel/Bg/NoBtn"));
  EXPECT_TRUE(h->world().quitRequested());
  EXPECT_TRUE(log->Contains("已请求关闭应用程序。"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Events("qz_csj_privacy_cancel").size(), 1u);
  // Refusing stores nothing, so the next start would ask again.
  EXPECT_FALSE(Flag(kConsent));
  EXPECT_FALSE(SdkStarted());
}

// Blank means empty after trimming, and trimming includes the ideographic space U+3000, which a
// Chinese keyboard can produce, as well as spaces and tabs.
TEST_F(FirstStart, BlankFieldsAreRefusedWithoutSendingAnything) {
  OpenRealNamePanel();
  struct Case {
    std::string name, id;
  } cases[] = {{"", kCard}, {kName, ""}, {"   ", kCard}, {"\u3000\u3000", kCard}, {kName, " \u3000\t"}};
  for (const Case& c : cases) {
    toasts->Clear();
    Type(c.name, c.id);
    ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
    // The toast is there straight after the tap, with no answer awaited, and there is exactly one
    // for each attempt.
    EXPECT_EQ(toasts->toasts(), std::vector<std::string>{"输入有误，请重新输入"});
  }
  // Settling first gives a wrongly sent request time to arrive before the count.
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kVerify), 0u);
}

// A pass needs error_code to be the number 0 and isok to be true. The text "0", a missing field or
// data of another type is a refusal. A refused connection, status 502 and an empty object count as
// network failure, which asks the player to tap again.
TEST_F(FirstStart, TheCheckAnswerDecidesBetweenNetworkFailureRefusalAndPass) {
  constexpr const char* kNet = "网络异常，请重新点击认证";
  constexpr const char* kNo = "实名认证失败或者未成年，请重新认证";
  struct Case {
    std::optional<backend::Fault> fault;
    const char* toast;  // null: passed
  } cases[] = {
      {backend::Fault{backend::Fault::Refuse}, kNet},
      {backend::Fault{backend::Fault::Status, 502}, kNet},
      {Body("{}"), kNet},
      {Body(R"({"code":200,"data":{"error_code":1,"result":{"isok":false}}})"), kNo},
      {Body(R"({"code":200,"data":{"error_code":0,"result":{"isok":false}}})"), kNo},
      {Body(R"({"code":200,"data":{"error_code":7,"result":{"isok":true}}})"), kNo},
      {Body(R"({"code":200,"data":{"error_code":0}})"), kNo},
      {Body(R"({"code":200,"data":{"result":{"isok":true}}})"), kNo},
      {Body(R"({"code":200})"), kNo},
      {Body(R"({"code":200,"data":"ok"})"), kNo},
      {Body(R"([1,2])"), kNo},
      {Body(R"({"code":200,"data":{"error_code":"0","result":{"isok":true}}})"), kNo},
      {Body(R"({"code":200,"data":{"error_code":0,"result":{"isok":true}}})"), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast ? c.toast : "pass");
    Reinstall();
    // Set after Reinstall, which clears the faults, and before the panel opens.
    server.SetFault(kVerify, *c.fault);
    OpenRealNamePanel();
    // Padded with both kinds of space, so that the form check below shows them removed from the
    // front and the end.
    Type("\u3000" + std::string(kName) + " ", std::string(kCard) + "\u3000");
    ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
    ASSERT_TRUE(Settle());
    // Frames after the answer let the notice open in place of the panel; the second Settle then
    // waits for the events sent on the way.
    h->Step(1.0f / 60, 10);
    ASSERT_TRUE(Settle());
    // The values travel trimmed.
    for (const auto& r : server.Requests()) {
      if (r.path == kVerify) {
        EXPECT_EQ(r.FormPairs(), (std::vector<std::pair<std::string, std::string>>{{"realName", kName}, {"cardNo", kCard}}));
      }
    }
    if (c.toast) {
      EXPECT_EQ(toasts->toasts(), std::vector<std::string>{c.toast});
      // After a failure the panel stays open, so the player can try again without a new entry.
      EXPECT_EQ(Panels(), std::vector<std::string>{"APKShimingTipsPanel"});
      EXPECT_FALSE(Flag(kVerified));
      EXPECT_TRUE(Events("qz_csj_certification_pass").empty());
    } else {
      EXPECT_TRUE(toasts->toasts().empty());
      EXPECT_EQ(Panels(), std::vector<std::string>{"APKShilingPanel"});
      EXPECT_EQ(Flag(kVerified), "1");
      EXPECT_EQ(Events("qz_csj_certification_pass").size(), 1u);
      // The notice closes by its own button.
      ASSERT_TRUE(Tap("APKShilingPanel/Bg/CloseBtn"));
      h->Step();
      EXPECT_TRUE(Panels().empty());
    }
    // No log line holds what the player typed.
    for (const auto& line : log->Lines()) {
      EXPECT_EQ(line.text.find(kName), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find(kCard), std::string::npos) << line.text;
    }
    // None of these three events belongs to a refusal or a pass.
    for (const char* key : {"qz_csj_privacy_exit", "qz_csj_certification_skip", "qz_csj_certification_exit"})
      EXPECT_TRUE(Events(key).empty()) << key;
    server.ClearFaults();
  }
}

TEST_F(FirstStart, AnAnswerAfterAPassOrAfterThePanelWentDoesNothing) {
  const std::string pass = R"({"code":200,"data":{"error_code":0,"result":{"isok":true}}})";
  server.SetFault(kVerify, Body(pass));
  OpenRealNamePanel();
  Type(kName, kCard);
  // Two submits before the first answer: one pass.
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
  // The panel still accepts taps while the first check is under way, so both requests are sent.
  // The first pass answer has to make the second one ineffective, or there would be two notices
  // and two pass events.
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
  ASSERT_TRUE(Settle());
  h->Step(1.0f / 60, 10);
  EXPECT_EQ(Sent(kVerify), 2u);
  EXPECT_EQ(Panels(), std::vector<std::string>{"APKShilingPanel"});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Events("qz_csj_certification_pass").size(), 1u);

  // A panel closed while its check is under way: the answer stores and opens nothing.
  Reinstall();
  // The delay keeps the check under way while the close button is tapped, so the answer finds its
  // panel gone.
  server.SetFault(kVerify, backend::Fault{backend::Fault::Delay, 200, "", 300});
  OpenRealNamePanel();
  Type(kName, kCard);
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/CloseBtn"));
  ASSERT_TRUE(Settle());
  h->Step(1.0f / 60, 10);
  EXPECT_TRUE(Panels().empty());
  EXPECT_FALSE(Flag(kVerified));
  // No toast either: a result must not be shown for a panel that the player has left.
  EXPECT_TRUE(toasts->toasts().empty());
}

TEST_F(FirstStart, ClosingTheRealNamePanelStoresAndSendsNothingAndItComesBackAtTheNextEntry) {
  OpenRealNamePanel();
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/CloseBtn"));
  h->Step();
  EXPECT_TRUE(Panels().empty());
  ASSERT_TRUE(Settle());
  // Only the panel's show event went out.
  for (const auto& r : server.Requests()) EXPECT_EQ(Field(r, "event_id"), "qz_csj_certification_show") << r.path;
  EXPECT_FALSE(Flag(kVerified));
  // Closing left the verified flag missing, so the gate asks again at once, without a restart.
  Enter();
  EXPECT_EQ(Panels(), std::vector<std::string>{"APKShimingTipsPanel"});
}

TEST_F(FirstStart, TheMiniGameCheckPassesOnStatusOneAndReportsThePass) {
  Restart("dygame");
  const std::string path = "/wechat/id-card-verification";
  server.SetFault(path, Body(R"({"code":0,"data":{"status":2}})"));
  OpenRealNamePanel();
  Type(kName, kCard);
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{"实名认证失败或者未成年，请重新认证"});
  server.SetFault(path, Body(R"({"code":0,"data":{"status":1}})"));
  // The refused panel keeps its texts, so a second tap sends the same name and card without typing
  // them again.
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
  ASSERT_TRUE(Settle());
  h->Step(1.0f / 60, 10);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Flag(kVerified), "1");
  EXPECT_EQ(Panels(), std::vector<std::string>{"APKShilingPanel"});
  size_t checks = 0, reports = 0;
  for (const auto& r : server.Requests()) {
    if (r.path == path) {
      ++checks;
      EXPECT_EQ(nlohmann::json::parse(r.body), (nlohmann::json{{"name", kName}, {"id_card", kCard}}));
    }
    // The pass is reported under RankAppKey, while this family's real-name query uses AppKey.
    if (r.path == "/wechat/updateuserrealname") {
      ++reports;
      EXPECT_EQ(nlohmann::json::parse(r.body)["app_id"], layer().RankAppKey);
    }
  }
  EXPECT_EQ(checks, 2u);
  // Two checks but one report: the refused attempt is not reported.
  EXPECT_EQ(reports, 1u);
  for (const auto& line : log->Lines()) {
    EXPECT_EQ(line.text.find(kName), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kCard), std::string::npos) << line.text;
  }
}

TEST_F(FirstStart, IdentityDataGoesOnlyToAnEncryptedAddressOrThisMachine) {
  struct Case {
    const char* base;
    bool sendable;
  } cases[] = {{"https://api.example.com", true},       {"https://api.example.com:8443/v", true},
               {"http://127.0.0.1:8080", true},         {"http://localhost:1", true},
               {"http://[::1]:80", true},               {"http://api.example.com", false},
               {"http://127.0.0.1.example.com", false}, {"http://127.0.0.1@api.example.com", false},
               {"ftp://127.0.0.1", false},              {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    // Built directly with the address under test, so no facade, scene or request is involved.
    Chuanshanjia layerOn(corvane::ChannelTable::FromSettings(engine::Settings::Current()), data.path(),
                         corvane::ChannelWeb(c.base, c.base));
    std::string setting;
    EXPECT_EQ(layerOn.CanSendIdentity(&setting), c.sendable);
    // The setting's name is filled in for sendable addresses as well, so a caller can log it
    // without looking at the result first.
    EXPECT_EQ(setting, "web.gameApiBase");
  }
  // A plain web address: nothing is sent, the player sees the network text, a line names the
  // setting. The mini-game family sends no analytics, so nothing at all leaves this machine.
  Restart("dygame");
  // The game address stays valid, so the refusal can come from nothing but the mini-game address.
  UseBackEnds(server.BaseUrl(), "http://api.example.com");
  OpenRealNamePanel();
  Type(kName, kCard);
  ASSERT_TRUE(Tap("APKShimingTipsPanel/Bg/SubmitBtn"));
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{"网络异常，请重新点击认证"});
  EXPECT_TRUE(log->Contains("web.miniGameBase", engine::LogLevel::Error));
  // Read right after the tap with no frame in between: a request handed to the client would still
  // be counted here.
  EXPECT_EQ(engine::HttpClient::Shared().inFlight(), 0u);
}

TEST_F(FirstStart, InitRunsOnceAProcessWithTheRealNameQueryInItsPlace) {
  for (const std::string family : {"ostrel", "dygame"}) {
    SCOPED_TRACE(family);
    Reinstall(family);
    PlatformMgr::Instance().InitPlatform(nullptr);
    Chuanshanjia& l = layer();
    EXPECT_TRUE(l._AppLifecycleListener.IsLive());
    // Both times are kept in whole seconds: 1735689600000 ms becomes 1735689600.
    EXPECT_EQ(l.bi_time, kDeviceMillis / 1000);
    EXPECT_EQ(l.playTime, kDeviceMillis / 1000);
    EXPECT_FLOAT_EQ(l.delayHttpLoadBiTime, 0.05f);
    EXPECT_FLOAT_EQ(l.fDelayLoginEvent, 0.1f);
    // Before consent the advert SDK gets its network list and nothing more; the Init call comes
    // with the SDK start-up.
    EXPECT_EQ(ads->calls, std::vector<std::string>{"PreInitNetworks (22, " + Chuanshanjia::GroMoreId + ") (9, " +
                                                   Chuanshanjia::AppId + ")"});
    // The second call must add nothing: the counts below would show a repeated open event or
    // real-name query.
    PlatformMgr::Instance().InitPlatform(nullptr);
    ASSERT_TRUE(Settle());
    if (family == "ostrel") {
      EXPECT_EQ(Events("_qz_app_open").size(), 1u);
      EXPECT_EQ(Sent(kSwitch), 1u);
    } else {
      EXPECT_EQ(Sent("/wechat/getrealname"), 1u);
      EXPECT_TRUE(Events().empty());
    }
    EXPECT_EQ(Flag(kVerified), "1");
  }
}

}  // namespace
