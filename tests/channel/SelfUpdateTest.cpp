// The self-update: the check against the stand-in's game API, the update panel's download with
// its progress line and bar, and the hand-over to the installer of a phone-like host bridge,
// which only ever gets the package that this panel downloaded and verified in this run.
#include <algorithm>
#include <fstream>

#include "IdentityWorld.h"
#include "channel/APKUpdatePanel.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Sha256.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/FakeAdSdk.h"
#include "ui/VersionShow.h"

namespace {

using corvane::APKUpdatePanel;
using engine::GameObject;
using engine::HostIntent;

constexpr const char* kCheck = "/api/v1/ad/gameVersion";
constexpr const char* kPackage = "/download/app_update.apk";
constexpr const char* kPackageName = "com.corvane.wuxiaidle";

// Makes a repeatable package that covers every byte value, zero included: 3, 34, 65 and so on,
// modulo 256. A different size gives a different digest, which the replacement test relies on.
std::string PackageBytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + 3) & 0xff);
  return s;
}

class SelfUpdate : public IdentityWorld {
 protected:
  SelfUpdate() {
    // The package is on disk before the back end starts, since the offer's digest and the download
    // both come from this file.
    std::ofstream(packageFile, std::ios::binary) << package;
    backend::Config c;
    c.updateVersion = "1.0.1";
    c.updateFile = packageFile;
    updates = std::make_unique<backend::StandInBackEnd>(c);
    EXPECT_TRUE(updates->Start(0, nullptr));
    engine::Settings::Current().MergeJson({{"web", {{"gameApiBase", updates->BaseUrl()}}},
                                           {"app", {{"packageName", kPackageName}}}});
    PlatformMgr::ResetInstance();
    // The instance is new, so it has to be given the addin of the scene again.
    PlatformMgr::Instance().SetAddin(GameObject::Find("PlatformAddin")->GetComponent<PlatformAddin>());
    // Panel() looks the panel up under exactly these object names.
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    GameObject* mgr = GameObject::Create("OpenPanelMgr", canvas, true);
    mgr->AddComponent<UIOpenPanelMgr>()->useBlur = false;
    ads = std::make_unique<testing_support::FakeAdSdk>();
  }
  ~SelfUpdate() override {
    ads.reset();
    // Ends the run in the destructor's body, while the back end and the package folder still
    // exist: members are destroyed after it.
    EndRun();
  }

  // One check with its answer, and the frames the panel's template needs.
  void Check() {
    layer().CheckUpdateAPK();
    // A failing ASSERT leaves just this helper, not the test, which is why callers check the panel
    // for null afterwards.
    ASSERT_TRUE(Settle());
    h->Step(1.0f / 60, 10);
  }
  // The panel of an offered update.
  APKUpdatePanel* Open() {
    Check();
    return Panel();
  }
  // Null if no panel is open. A panel that was closed but not yet destroyed counts as closed.
  APKUpdatePanel* Panel() {
    GameObject* o = GameObject::Find("Canvas/OpenPanelMgr/UIAPKUpdatePanel");
    return o && !o->IsDestroyPending() ? o->GetComponent<APKUpdatePanel>() : nullptr;
  }
  size_t Sent(const std::string& path) const {
    size_t n = 0;
    // Each comparison adds 0 or 1. The count covers the requests since the last ClearRequests(),
    // so tests that run several cases compare it with an earlier value or clear it first.
    for (const auto& r : updates->Requests()) n += r.path == path;
    return n;
  }
  // Frames until the download has ended and the half-second wait before the hand-over is over.
  void Download(APKUpdatePanel* p) {
    p->StartDown();
    // Until the panel has the outcome (the file's flush may take a while on a busy disk).
    ASSERT_TRUE(h->StepUntil([&] { return p->showText != APKUpdatePanel::kDownloading; }, 20));
    // Ten frames of 0.1 s make one second, enough for the half-second wait.
    h->Step(0.1f, 10);
  }
  std::filesystem::path Apk() const { return data.path() / "app_update.apk"; }
  bool PartLeft() const { return std::filesystem::exists(data.path() / "app_update.apk.part"); }
  std::vector<HostIntent> Installs() const {
    std::vector<HostIntent> out;
    // The settings page is an activity too, so only view intents count as installs.
    for (const auto& a : host->activities)
      if (a.action == HostIntent::kView) out.push_back(a);
    return out;
  }
  // Replaces the body of the check's answer, with status 200, until the faults are cleared or
  // another one is set for this path.
  void Answer(const std::string& body) { updates->SetFault(kCheck, backend::Fault{backend::Fault::Body, 200, body, 0}); }
  // Plays the app going to the background and returning, as after a visit to a settings page.
  void Focus() {
    engine::AppEvents::Raise(engine::AppEvent::FocusLost);
    engine::AppEvents::Raise(engine::AppEvent::FocusGained);
  }

  // Declared before packageFile, whose initialiser uses it; members are initialised in the order
  // of declaration.
  testing_support::TempDir files;
  std::filesystem::path packageFile = files.path() / "app.apk";
  std::string package = PackageBytes(64 * 1024);
  std::unique_ptr<backend::StandInBackEnd> updates;
  std::unique_ptr<testing_support::FakeAdSdk> ads;
};

TEST_F(SelfUpdate, TheCheckCarriesTheVersionHidesTheKeyAndOpensThePanelWithTheOffer) {
  APKUpdatePanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->NewVersion->text(), "1.0.1");
  EXPECT_EQ(p->apkFilePath, Apk().string());
  // The digest comes from the offer, and the download is later held against it.
  EXPECT_EQ(p->packageSha256, engine::Sha256::OfText(package));
  EXPECT_FALSE(p->DownShowObj->activeSelf());
  ASSERT_EQ(Sent(kCheck), 1u);
  const backend::RecordedRequest r = updates->Requests().front();
  // The request carries the key in full; the log line below must hide it and keep the rest of the
  // address.
  EXPECT_EQ(r.query, "appkey=" + layer().AppKey + "&version=" + VersionShow::AppVersion());
  EXPECT_EQ(std::string(VersionShow::AppVersion()), "1.0.0");
  EXPECT_TRUE(log->Contains("CheckUpdateAPK url:" + updates->BaseUrl() + "/api/v1/ad/gameVersion?appkey=<hidden>&version=1.0.0"));
  for (const auto& line : log->Lines())
    if (line.text.find("CheckUpdateAPK") != std::string::npos) {
      EXPECT_EQ(line.text.find(layer().AppKey), std::string::npos) << line.text;
    }
  // A second offer while the panel is open opens no second one.
  Check();
  EXPECT_EQ(GameObject::Find("Canvas/OpenPanelMgr")->childCount(), 1);
}

// Each case makes one check and then counts repeats. A repeat waits on the game's time, so three
// seconds at scale 0 add nothing, and three at scale 1 add three requests if the answer was a
// failure.
TEST_F(SelfUpdate, OnlyAnAnswerWithCode200EndsTheChecksAndFailuresRepeatEverySecondOfScaledTime) {
  struct Case {
    const char* what;
    std::optional<backend::Fault> fault;
    // False for a body with the number 200 as its code, even when it has no data. An HTTP status
    // of 200 is not enough, and neither is the code written as a string.
    bool repeats;
  } cases[] = {
      {"no update", backend::Fault{backend::Fault::Body, 200, R"({"code":200,"data":{"is_update":false}})", 0}, false},
      {"code 200 without data", backend::Fault{backend::Fault::Body, 200, R"({"code":200})", 0}, false},
      {"empty object", backend::Fault{backend::Fault::Body, 200, "{}", 0}, true},
      {"no answer", backend::Fault{backend::Fault::Refuse, 0, "", 0}, true},
      {"status 500", backend::Fault{backend::Fault::Status, 500, R"({"code":500})", 0}, true},
      {"code 500 in the body", backend::Fault{backend::Fault::Body, 200, R"({"code":500})", 0}, true},
      {"not JSON", backend::Fault{backend::Fault::Body, 200, "<html>", 0}, true},
      {"code as a text", backend::Fault{backend::Fault::Body, 200, R"({"code":"200","data":{"is_update":true}})", 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    updates->ClearRequests();
    updates->SetFault(kCheck, *c.fault);
    // Drops the waiting repeat of the previous case, which would otherwise be counted in this one.
    layer().delayCheckUpdateAPK = 0;
    Check();
    EXPECT_EQ(Panel(), nullptr);
    // Standing still while the game's time does.
    engine::Time::SetTimeScale(0);
    h->Step(0.1f, 30);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent(kCheck), 1u);
    engine::Time::SetTimeScale(1);
    for (int second = 0; second < 3; ++second) {
      // 21 frames of 0.05 s make 1.05 s, just past the one-second wait, so each pass allows
      // exactly one repeat. The answer has to be in before the next wait begins, hence the
      // Settle() in every pass. One first check and three repeats give 4.
      h->Step(0.05f, 21);
      ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(Sent(kCheck), c.repeats ? 4u : 1u);
  }
  // Once an offer comes, the checks end with the panel.
  updates->ClearFaults();
  // The last case left a repeat waiting. With the faults gone, that repeat receives the real offer
  // and opens the panel.
  h->Step(0.05f, 21);
  ASSERT_TRUE(Settle());
  h->Step(1.0f / 60, 10);
  EXPECT_NE(Panel(), nullptr);
  const size_t after = Sent(kCheck);
  h->Step(0.1f, 30);
  EXPECT_EQ(Sent(kCheck), after);
}

// The same start-up is run twice in one run, and the only difference is the stored "VerifyIdcard"
// mark.
TEST_F(SelfUpdate, TheSdkStartUpChecksOnlyForAVerifiedPlayer) {
  layer().SdkInit();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCheck), 0u);
  layer().SaveDataNoCloud("VerifyIdcard", "1");
  layer().SdkInit();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Sent(kCheck), 1u);
}

TEST_F(SelfUpdate, TheVersionIsShownAsTextNeverAsMarkup) {
  Answer(R"({"code":200,"data":{"is_update":true,"version":"<color=#ff0000>9.9</color>","downloandURL":"https://x.example/a.apk","sha256":""}})");
  APKUpdatePanel* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->NewVersion->text(), "<color=#ff0000>9.9</color>");
  // text() returns the string as it was set, so it would pass even if the tags were applied. The
  // runs are what is drawn: the tags must still be in them as plain characters.
  std::vector<engine::RichRun> runs = p->NewVersion->runs();
  std::string shown;
  for (const auto& run : runs) shown += run.text;
  EXPECT_EQ(shown, "<color=#ff0000>9.9</color>");
}

// The full bar is 560 wide, so 0.25 gives 140. A fraction of 1.7 is cut to 1 for both the line and
// the bar, and the height stays 20.
TEST_F(SelfUpdate, TheProgressLineAndTheBarShowTheFractionCappedAtOne) {
  APKUpdatePanel* p = Open();
  ASSERT_NE(p, nullptr);
  p->showText = "下载中";
  struct Case {
    float fraction;
    const char* line;
    float width;
  } cases[] = {{0, "0.0% 下载中", 0}, {0.5f, "50.0% 下载中", 280}, {0.25f, "25.0% 下载中", 140},
               {1, "100.0% 下载中", 560}, {1.7f, "100.0% 下载中", 560}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    p->SetJindu(c.fraction);
    EXPECT_EQ(p->progressText->text(), c.line);
    EXPECT_FLOAT_EQ(p->progressSlider->rectTransform()->sizeDelta.x, c.width);
    EXPECT_FLOAT_EQ(p->progressSlider->rectTransform()->sizeDelta.y, 20);
  }
}

// The panel keeps two values: targetFillAmount jumps with the download, and _curFillAmount follows
// it by at most the scaled time of the frame. A fast download is thus over while the bar is still
// filling.
TEST_F(SelfUpdate, TwoPressesStartOneDownloadAndTheBarGainsAtMostOneBarASecond) {
  APKUpdatePanel* p = Open();
  ASSERT_NE(p, nullptr);
  p->StartDown();
  p->StartDown();
  EXPECT_TRUE(p->DownShowObj->activeSelf());
  EXPECT_FALSE(p->NowUpdateBtn->activeSelf());
  EXPECT_EQ(p->progressText->text(), "0.0% 下载中");
  // Short frames let the bar lag behind the finished download, so that there is something left to
  // fill below.
  ASSERT_TRUE(h->StepUntil([&] { return p->showText != APKUpdatePanel::kDownloading; }, 10, 0.01f));
  EXPECT_EQ(p->targetFillAmount, 1);
  // The status changed with the finished download: the line shows it in the same frame.
  EXPECT_NE(p->progressText->text().find("% 下载完成，准备安装..."), std::string::npos) << p->progressText->text();
  // At time scale 0 the bar stands still; then it follows by no more than the frame's time.
  engine::Time::SetTimeScale(0);
  const float held = p->_curFillAmount;
  h->Step(0.1f, 5);
  EXPECT_FLOAT_EQ(p->_curFillAmount, held);
  engine::Time::SetTimeScale(1);
  float before = p->_curFillAmount;
  while (p->_curFillAmount < 1) {
    h->Step(0.1f);
    // One frame of 0.1 s may add at most 0.1; the small extra absorbs float rounding.
    EXPECT_LE(p->_curFillAmount - before, 0.1f + 1e-5f);
    before = p->_curFillAmount;
  }
  EXPECT_EQ(p->progressText->text(), "100.0% 下载完成，准备安装...");
  // Counted at the end, when a second download from the second press would have shown itself.
  EXPECT_EQ(Sent(kPackage), 1u);
}

// Covers failures of the network, of the limits and of the address itself. All must end in the
// same state: the retry word, the button back, an error in the log, no file and no installer.
TEST_F(SelfUpdate, AFailedDownloadShowsTheRetryWordBringsTheButtonBackAndLeavesNoFile) {
  struct Case {
    const char* what;
    std::optional<backend::Fault> fault;  // on the package's path
    // Overrides for this case alone. The 0.3 s stall limit is far below the 5 s delay, and 4096
    // bytes is far below the 64 KiB package.
    nlohmann::json settings;
    std::string url;  // empty: the stand-in's own offer
  } cases[] = {
      {"refused", backend::Fault{backend::Fault::Refuse, 0, "", 0}, {}, ""},
      {"not found", backend::Fault{backend::Fault::Status, 404, "", 0}, {}, ""},
      {"stalled", backend::Fault{backend::Fault::Delay, 0, "", 5000}, {{"http", {{"stallSeconds", 0.3}}}}, ""},
      {"over the limit", {}, {{"update", {{"maxBytes", 4096}}}}, ""},
      {"plain http outside this machine", {}, {}, "http://updates.example.com/app_update.apk"},
      {"no web address", {}, {}, "ftp://127.0.0.1/app_update.apk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    updates->ClearFaults();
    if (c.fault) updates->SetFault(kPackage, *c.fault);
    // Puts back limits that the package fits before the case's own are merged, since merged
    // settings would otherwise carry over from one case to the next.
    engine::Settings::Current().MergeJson({{"http", {{"stallSeconds", 30}}}, {"update", {{"maxBytes", 1 << 20}}}});
    if (!c.settings.is_null()) engine::Settings::Current().MergeJson(c.settings);
    if (APKUpdatePanel* old = Panel()) old->Close();
    // The frame lets the closed panel be destroyed, so that Open() gets a new one in its starting
    // state.
    h->Step();
    APKUpdatePanel* p = Open();
    ASSERT_NE(p, nullptr);
    if (!c.url.empty()) p->SetNewVersionAndDownloand("1.0.1", c.url);
    const size_t before = Sent(kPackage);
    engine::LogCapture errors;
    Download(p);
    EXPECT_EQ(p->showText, APKUpdatePanel::kDownloadFailed);
    EXPECT_EQ(p->progressText->text(), "0.0% 下载失败，请重试");
    EXPECT_TRUE(p->NowUpdateBtn->activeSelf());
    EXPECT_FALSE(p->isDownloading);
    EXPECT_TRUE(errors.Contains("下载失败：", engine::LogLevel::Error));
    EXPECT_FALSE(PartLeft());
    EXPECT_FALSE(std::filesystem::exists(Apk()));
    EXPECT_TRUE(Installs().empty());
    if (!c.url.empty()) {
      EXPECT_EQ(Sent(kPackage), before) << "nothing is fetched from a refused address";
    }
  }
}

// At level 23 the intent names the file by its path. From 24 on it has a content address under the
// app's own authority, and the flags gain their lowest bit. The levels lie on both sides of that
// change and of the permission query that starts at 26.
TEST_F(SelfUpdate, AVerifiedPackageGoesToTheInstallerWithTheIntentOfTheSystemLevel) {
  const std::string authority = std::string(kPackageName) + ".fileprovider";
  struct Case {
    int level;
    std::string data;
    int flags;
  } cases[] = {
      {23, "file://" + Apk().string(), 0x10000000},
      {24, "content://" + authority + "/files/app_update.apk", 0x10000001},
      {33, "content://" + authority + "/files/app_update.apk", 0x10000001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    if (APKUpdatePanel* old = Panel()) old->Close();
    h->Step();
    // The host's records are emptied for each level, because the counts below are per download.
    host->activities.clear();
    host->calls.clear();
    host->apiLevel = c.level;
    APKUpdatePanel* p = Open();
    ASSERT_NE(p, nullptr);
    Download(p);
    ASSERT_EQ(Installs().size(), 1u);
    const HostIntent i = Installs().front();
    EXPECT_EQ(i.data, c.data);
    EXPECT_EQ(i.type, "application/vnd.android.package-archive");
    EXPECT_EQ(i.flags, c.flags);
    // Whatever form the address takes, the file behind the intent is the downloaded package.
    EXPECT_EQ(i.file, Apk());
    EXPECT_TRUE(p->isOKInstall);
    // Below 26 nothing asks the package manager.
    EXPECT_EQ(host->Count("CanRequestPackageInstalls"), c.level >= 26 ? 1u : 0u);
    EXPECT_EQ(engine::Sha256::OfFile(Apk()), engine::Sha256::OfText(package));
    // Regaining the focus after the installer started does not start it again.
    Focus();
    EXPECT_EQ(Installs().size(), 1u);
  }
}

TEST_F(SelfUpdate, WithoutThePermissionTheSettingsPageOpensAndTheFocusWithItInstalls) {
  host->apiLevel = 26;
  // The host's answer has three states: false, true, and empty for a query that fails.
  host->canInstall = false;
  APKUpdatePanel* p = Open();
  ASSERT_NE(p, nullptr);
  Download(p);
  EXPECT_TRUE(Installs().empty());
  // The single activity is the settings page, opened in place of the installer. The verified
  // package waits for the focus to return with the permission granted.
  ASSERT_EQ(host->activities.size(), 1u);
  EXPECT_EQ(host->activities[0].action, "android.settings.MANAGE_UNKNOWN_APP_SOURCES");
  EXPECT_EQ(host->activities[0].data, std::string("package:") + kPackageName);
  // Back without granting it: nothing yet.
  Focus();
  EXPECT_TRUE(Installs().empty());
  host->canInstall = true;
  Focus();
  ASSERT_EQ(Installs().size(), 1u);
  EXPECT_EQ(Installs()[0].file, Apk());
  // A failing permission query answers true.
  if (APKUpdatePanel* old = Panel()) old->Close();
  h->Step();
  host->activities.clear();
  host->canInstall.reset();
  p = Open();
  // No focus change is needed this time: the failed query counts as permission and the installer
  // starts directly.
  Download(p);
  EXPECT_EQ(Installs().size(), 1u);
}

// Without a usable digest the package is not even requested. With a different one it is fetched,
// compared and removed. Both end in the install-failed word with the button back, and regaining
// the focus afterwards starts nothing.
TEST_F(SelfUpdate, APackageWithoutTheOfferedDigestIsNeverInstalledNorKept) {
  const std::string url = updates->BaseUrl() + kPackage;
  struct Case {
    const char* what;
    std::string sha256Member;  // the member as JSON, or empty for none
    bool fetched;
  } cases[] = {
      {"another digest", ",\"sha256\":\"" + engine::Sha256::OfText("another package") + "\"", true},
      {"no digest", "", false},
      {"an empty digest", ",\"sha256\":\"\"", false},
      {"not a text", ",\"sha256\":42", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (APKUpdatePanel* old = Panel()) old->Close();
    h->Step();
    // The raw string stops just after the opening quote of the address; the address, its closing
    // quote, the digest member and the two closing braces are added after it.
    Answer(R"({"code":200,"data":{"is_update":true,"version":"1.0.1","downloandURL":")" + url + "\"" + c.sha256Member + "}}");
    APKUpdatePanel* p = Open();
    ASSERT_NE(p, nullptr);
    const size_t before = Sent(kPackage);
    engine::LogCapture errors;
    Download(p);
    Focus();
    EXPECT_EQ(Sent(kPackage) - before, c.fetched ? 1u : 0u);
    EXPECT_TRUE(Installs().empty());
    EXPECT_EQ(p->showText, APKUpdatePanel::kInstallFailed);
    EXPECT_TRUE(errors.Contains("安装失败: ", engine::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(Apk()));
    EXPECT_FALSE(PartLeft());
    EXPECT_TRUE(p->NowUpdateBtn->activeSelf());
  }
}

TEST_F(SelfUpdate, TheFocusInstallsNothingBeforeOrDuringADownloadNorALeftOverFile) {
  host->apiLevel = 26;
  // A package left by an earlier run, even the right one, is not this run's download.
  std::ofstream(Apk(), std::ios::binary) << package;
  APKUpdatePanel* p = Open();
  ASSERT_NE(p, nullptr);
  Focus();
  EXPECT_TRUE(Installs().empty());
  // During a download (the package trickles out a byte every 50 ms).
  updates->SetFault(kPackage, backend::Fault{backend::Fault::Slow, 200, "", 50});
  p->StartDown();
  // The part file appears once the download is writing, so the focus change below surely falls in
  // the middle of it.
  ASSERT_TRUE(h->StepUntil([&] { return PartLeft(); }, 5));
  Focus();
  h->Step();
  EXPECT_TRUE(Installs().empty());
  // Stricter than the line above: the settings page must not open either.
  EXPECT_EQ(host->activities.size(), 0u);
  // Closing the panel ends the download and its half file; the earlier file stays as it was.
  p->Close();
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(PartLeft());
  // The download writes to the part file, so ending it early leaves the package at the final path
  // untouched.
  EXPECT_TRUE(std::filesystem::exists(Apk()));
  Focus();
  EXPECT_TRUE(Installs().empty());
}

// Closing the panel after a finished download keeps the package, since the installer may still be
// reading it.
TEST_F(SelfUpdate, TheDownloadedPackageStaysUntilTheNextDownloadReplacesIt) {
  APKUpdatePanel* p = Open();
  ASSERT_NE(p, nullptr);
  Download(p);
  p->Close();
  h->Step();
  EXPECT_EQ(engine::Sha256::OfFile(Apk()), engine::Sha256::OfText(package));
  // The next offer brings another package.
  const std::string next = PackageBytes(1000);
  // The back end reads this file again for the next offer, so the digest and the download both
  // change to the new package.
  std::ofstream(packageFile, std::ios::binary | std::ios::trunc) << next;
  p = Open();
  ASSERT_NE(p, nullptr);
  Download(p);
  EXPECT_EQ(engine::Sha256::OfFile(Apk()), engine::Sha256::OfText(next));
  // One install per download; the host's records were not cleared in between.
  EXPECT_EQ(Installs().size(), 2u);
}

}  // namespace
