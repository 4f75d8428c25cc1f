// The channel layer's rewarded video over a scripted advertising SDK: requests, the advert's
// sequences of callbacks, the boss-burst pause, the one reward a request pays, the network
// start-up, and the eCPM report of each family against the stand-in back end.
#include <stdexcept>

#include "IdentityWorld.h"
#include "core/GlobalFunc.h"
#include "support/FakeAdSdk.h"
#include "support/core/ToastRecorder.h"

namespace {

using corvane::Chuanshanjia;
using testing_support::FakeAdStep;
using testing_support::FakeRewardAd;

constexpr const char* kTip = "广告尚未准备好，稍后";
constexpr const char* kBoss = "ads_boss_baofa";
constexpr const char* kUpgrade = "ads_wuxue_upgrade";

// Fixture for the tests below: an identity world plus a fake advertising SDK and a toast recorder.
// The base has already started its run when the recorders are made, and this destructor's body
// runs before the base's, so they are gone before the base ends the run.
class RewardedVideo : public IdentityWorld {
 protected:
  RewardedVideo() { MakeRecorders(); }
  ~RewardedVideo() override { DropRecorders(); }

  // Starts a run of another family. The old recorders go first and new ones are made after
  // StartRun, so their records belong to the new run alone and the advert object of the earlier
  // run is not carried over.
  void Restart(const std::string& family) {
    DropRecorders();
    StartRun(family);
    MakeRecorders();
  }
  float TimeScale() { return engine::Time::timeScale(); }
  // A request whose call counts into `paid`.
  void Request(int& paid, const std::string& placement) {
    // The call holds `paid` by reference, so the counter has to outlive every frame in which a
    // reward may still arrive.
    layer().PlayAds([&paid] { ++paid; }, placement, "");
  }
  // The first request loads the advert (and toasts); a frame later it is ready.
  FakeRewardAd& LoadedAdvert() {
    // The call kept from this request refers to a local. Callers therefore make a request of their
    // own before they play a reward step, which replaces this call with theirs.
    int early = 0;
    Request(early, kUpgrade);
    h->Step();
    FakeRewardAd* ad = ads->last();
    EXPECT_NE(ad, nullptr);
    EXPECT_TRUE(ad && ad->ready);
    // Drops the toast of the loading request, so that a test sees the toasts of its own requests
    // and no others.
    toasts->Clear();
    return *ad;
  }

  std::unique_ptr<testing_support::FakeAdSdk> ads;
  std::unique_ptr<testing_support::ToastRecorder> toasts;

 private:
  void MakeRecorders() {
    ads = std::make_unique<testing_support::FakeAdSdk>();
    toasts = std::make_unique<testing_support::ToastRecorder>();
  }
  void DropRecorders() {
    toasts.reset();
    ads.reset();
  }
};

TEST_F(RewardedVideo, ARequestBeforeTheAdvertIsReadyStartsALoadToastsAndNeverRewards) {
  // With `fills` off a load is counted but the advert does not become ready. Both requests below
  // therefore take the not-ready path.
  ads->fills = false;
  int paid = 0;
  Request(paid, kUpgrade);
  ASSERT_EQ(ads->ads.size(), 1u);
  FakeRewardAd& ad = *ads->last();
  EXPECT_EQ(ad.loads, 1);
  EXPECT_EQ(ad.shows, 0);
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{kTip});
  h->Run(2, 0.05f);
  // Asking again loads again, on the one advert object.
  Request(paid, kUpgrade);
  EXPECT_EQ(ads->ads.size(), 1u);
  EXPECT_EQ(ad.loads, 2);
  EXPECT_EQ(toasts->toasts(), (std::vector<std::string>{kTip, kTip}));
  // A load that completes later shows nothing by itself.
  ad.fills = true;
  ad.Load();
  h->Run(2, 0.05f);
  // Two requests are still unanswered here, yet the finished load does not serve them: the player
  // has to ask again.
  EXPECT_EQ(ad.shows, 0);
  EXPECT_EQ(paid, 0);
}

TEST_F(RewardedVideo, AReadyAdvertShowsAndNothingLoadsTheNextOneAfterIt) {
  FakeRewardAd& ad = LoadedAdvert();
  int paid = 0;
  Request(paid, kUpgrade);
  // Checked without a frame in between: a ready advert is shown inside the request itself.
  EXPECT_EQ(ad.shows, 1);
  EXPECT_TRUE(toasts->toasts().empty());
  ad.Play({FakeAdStep::ShowWith("1.5"), FakeAdStep::RewardVerified(), FakeAdStep::Closed()});
  h->Run(1, 0.05f);
  EXPECT_EQ(paid, 1);
  // The run above leaves a second after the close for any automatic load to happen. The count is
  // still the one load made by LoadedAdvert().
  EXPECT_EQ(ad.loads, 1);
  // The next request finds it spent: it loads and toasts.
  Request(paid, kUpgrade);
  EXPECT_EQ(ad.loads, 2);
  EXPECT_EQ(ad.shows, 1);
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{kTip});
}

// One step of an advert's sequence and what the game shows after it arrives.
struct Beat {
  FakeAdStep step;
  float timeScale;
  // The running total after this step, not what the step itself pays.
  int paid;
};
// One advert played from request to end. The beats are checked in order, and the total of the last
// one must also hold a second later, so `beats` may not be empty.
struct SequenceCase {
  // Also becomes the suffix of the test's name, so gtest needs it unique in the suite and made of
  // letters, digits and underscores.
  const char* name;
  const char* placement;
  // Set after the advert has loaded and before the request, so it is the scale that the show
  // meets.
  float scaleBefore;
  std::vector<Beat> beats;
};

// gtest finds this overload by the argument's type and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class RewardedSequences : public RewardedVideo, public ::testing::WithParamInterface<SequenceCase> {};

// Plays one step per frame and compares the time scale and the total after each. Playing all steps
// at once would show just the final state and hide, for example, a pause that ends at the reward
// instead of at the close.
TEST_P(RewardedSequences, EachCallbackArrivesAndLeavesTheTimeScaleAndTheReward) {
  const SequenceCase& c = GetParam();
  FakeRewardAd& ad = LoadedAdvert();
  engine::Time::SetTimeScale(c.scaleBefore);
  int paid = 0;
  Request(paid, c.placement);
  ASSERT_EQ(ad.shows, 1);
  for (size_t i = 0; i < c.beats.size(); ++i) {
    ad.Play({c.beats[i].step});
    h->Step();
    EXPECT_FLOAT_EQ(TimeScale(), c.beats[i].timeScale) << "after step " << i;
    EXPECT_EQ(paid, c.beats[i].paid) << "after step " << i;
  }
  h->Run(1, 0.05f);
  // A second after the last step the total must be unchanged, which catches a reward paid late.
  EXPECT_EQ(paid, c.beats.back().paid);
}

// The eCPM text plays no part in the sequences; the report tests further down check it.
const FakeAdStep kShow = FakeAdStep::ShowWith("2.5");
const FakeAdStep kReward = FakeAdStep::RewardVerified();
const FakeAdStep kClose = FakeAdStep::Closed();

// Each beat reads step, time scale, total paid. In BossBurstHoldsTimeFromShowToClose the show
// takes the scale from 1 to 0, the reward raises the total to 1 while the scale is still 0, and
// the close brings it back to 1. The two error rows have no close: there the error itself has to
// end the pause.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RewardedSequences,
    ::testing::Values(
        SequenceCase{"OtherPlacementLeavesTheTimeScaleAlone", kUpgrade, 1, {{kShow, 1, 0}, {kReward, 1, 1}, {kClose, 1, 1}}},
        SequenceCase{"BossBurstHoldsTimeFromShowToClose", kBoss, 1, {{kShow, 0, 0}, {kReward, 0, 1}, {kClose, 1, 1}}},
        SequenceCase{"BossBurstErrorAfterShowResumesWithoutReward", kBoss, 1, {{kShow, 0, 0}, {FakeAdStep::Failed(), 1, 0}}},
        SequenceCase{"BossBurstVideoErrorResumesWithoutReward", kBoss, 1,
                     {{kShow, 0, 0}, {FakeAdStep::VideoFailed(), 1, 0}}},
        SequenceCase{"ClickAndVideoEndChangeNothing", kBoss, 1,
                     {{kShow, 0, 0}, {FakeAdStep::Clicked(), 0, 0}, {FakeAdStep::VideoEnded(), 0, 0}, {kReward, 0, 1}, {kClose, 1, 1}}},
        SequenceCase{"ASecondRewardReportPaysNothing", kUpgrade, 1,
                     {{kShow, 1, 0}, {kReward, 1, 1}, {kReward, 1, 1}, {kClose, 1, 1}}},
        SequenceCase{"AnUnverifiedRewardStillPays", kUpgrade, 1,
                     {{kShow, 1, 0}, {FakeAdStep::RewardVerified(false), 1, 1}, {kClose, 1, 1}}},
        SequenceCase{"ClosedWithoutRewardPaysNothing", kUpgrade, 1, {{kShow, 1, 0}, {kClose, 1, 0}}},
        SequenceCase{"ShowWithoutInfoStillPays", kUpgrade, 1,
                     {{FakeAdStep::ShowWithoutInfo(), 1, 0}, {kReward, 1, 1}, {kClose, 1, 1}}},
        // Any close sets the time scale to 1, whatever it was before the advert.
        SequenceCase{"EveryCloseSetsTheTimeScaleToOne", kUpgrade, 0.5f, {{kShow, 0.5f, 0}, {kClose, 1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The layer keeps one pending call. The second request is refused with a toast, yet its call
// replaces the first, so the reward of the video already playing goes to `second`. The doubled
// reward step must still pay once.
TEST_F(RewardedVideo, TwoRequestsBeforeARewardRunOnlyTheSecondCallOnce) {
  FakeRewardAd& ad = LoadedAdvert();
  int first = 0, second = 0;
  Request(first, kUpgrade);
  ad.Play({kShow});
  h->Step();
  // Asked again while the video plays: not ready, so a load and the toast, and its call stays.
  Request(second, kUpgrade);
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{kTip});
  ad.Play({kReward, kReward, kClose});
  h->Run(1, 0.05f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(RewardedVideo, AnEmptyPlacementIdNeverLoadsAndToastsEveryTime) {
  // Cleared before the first request, because the advert object is made at the first load and then
  // kept.
  Chuanshanjia::AdsCodeId.clear();
  int paid = 0;
  for (int i = 0; i < 3; ++i) {
    Request(paid, kUpgrade);
    h->Run(1.5, 0.05f);
  }
  // The start-up path loads an advert too, so it must respect the empty id as well. It adds no
  // toast: the three expected below come from the three requests.
  layer().InitAdSdk();
  h->Run(1.5, 0.05f);
  EXPECT_TRUE(ads->calls.empty());
  EXPECT_EQ(toasts->toasts(), (std::vector<std::string>{kTip, kTip, kTip}));
  EXPECT_EQ(paid, 0);
}

// The user id is handed over when the advert object is created, and later loads reuse that object.
// That is why the second half needs a fresh run to see another id.
TEST_F(RewardedVideo, TheAdvertKeepsTheUserIdStoredAtItsFirstLoad) {
  // A fresh install asks before the Android id is stored: the request carries none, and
  // storing it later changes nothing.
  int paid = 0;
  Request(paid, kUpgrade);
  StoreIdentifiers();
  Request(paid, kUpgrade);
  // One creation for two requests. The text ends in a blank because the user id after it is empty.
  EXPECT_EQ(ads->calls, std::vector<std::string>{"CreateRewardAd 1000000000000005 "});

  // With the id stored before the first load, the request carries it.
  Restart("ostrel");
  StoreIdentifiers();
  Request(paid, kUpgrade);
  EXPECT_EQ(ads->calls, std::vector<std::string>{"CreateRewardAd 1000000000000005 " + *host->androidId});
}

// The start-up is checked by its traces: the helper component on the addin's game object and a
// single load made without any request from the player.
TEST_F(RewardedVideo, TheSdkStartUpReadsTheOaidAndLoadsTheAdvert) {
  layer().InitAdSdk();
  PlatformAddin* addin = PlatformMgr::Instance().GetAddin();
  ASSERT_NE(addin, nullptr);
  EXPECT_NE(addin->gameObject()->GetComponent<corvane::OAIDHelper>(), nullptr);
  ASSERT_EQ(ads->ads.size(), 1u);
  EXPECT_EQ(ads->last()->loads, 1);
  h->Step();
  // Ready without a toast: the player's first request shows at once.
  int paid = 0;
  Request(paid, kUpgrade);
  EXPECT_EQ(ads->last()->shows, 1);
  EXPECT_TRUE(toasts->toasts().empty());
}

struct NetworkCase {
  const char* name;
  const char* groMoreId;
  const char* appId;
  std::vector<std::string> initCalls;  // what Init hands the SDK
  std::vector<std::string> sdkCalls;   // what the SDK initialisation hands it
};

void PrintTo(const NetworkCase& c, std::ostream* os) { *os << c.name; }

class RewardedNetworks : public RewardedVideo, public ::testing::WithParamInterface<NetworkCase> {};

// The ids are set before Init() reads them. The record is cleared between the two stages, so a
// call made in the wrong stage fails the comparison.
TEST_P(RewardedNetworks, NetworksArePreInitialisedOnlyWithTheirIdAndTheSdkOnlyWithAnAppId) {
  Chuanshanjia::GroMoreId = GetParam().groMoreId;
  Chuanshanjia::AppId = GetParam().appId;
  layer().Init();
  EXPECT_EQ(ads->calls, GetParam().initCalls);
  ads->calls.clear();
  layer().InitMediationSdk();
  EXPECT_EQ(ads->calls, GetParam().sdkCalls);
}

// The two stages depend on different ids. In NoAppId the networks are still pre-initialised, with
// an empty app id in the second pair, while the SDK initialisation makes no call. In NoGroMoreId
// it is the other way round.
INSTANTIATE_TEST_SUITE_P(
    Networks, RewardedNetworks,
    ::testing::Values(NetworkCase{"Both", "1000005", "10005", {"PreInitNetworks (22, 1000005) (9, 10005)"}, {"Init 10005"}},
                      NetworkCase{"NoGroMoreId", "", "10005", {}, {"Init 10005"}},
                      NetworkCase{"NoAppId", "1000005", "", {"PreInitNetworks (22, 1000005) (9, )"}, {}},
                      NetworkCase{"Neither", "", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideo, AFailingFinishCallIsCaughtAndTheCloseStillResumesTheGame) {
  FakeRewardAd& ad = LoadedAdvert();
  // Uses the boss placement because it stops time at the show: if the exception ended the handling
  // of the callbacks, the scale would stay at 0.
  layer().PlayAds([] { throw std::runtime_error("the upgrade panel is gone"); }, kBoss, "");
  // All three steps go in together, so the close is already waiting when the call throws.
  ad.Play({kShow, kReward, kClose});
  h->Step();
  EXPECT_TRUE(log->Contains("the upgrade panel is gone", engine::LogLevel::Error));
  EXPECT_FLOAT_EQ(TimeScale(), 1);
}

// --- The eCPM report ---

struct EcpmCase {
  const char* name;
  FakeAdStep show;
  // The expected text in the log and in the event. A show without info is reported as "0", not
  // left out.
  const char* ecpm;
};

void PrintTo(const EcpmCase& c, std::ostream* os) { *os << c.name; }

class RewardedEcpm : public RewardedVideo, public ::testing::WithParamInterface<EcpmCase> {};

TEST_P(RewardedEcpm, ThePublishersFamilyPostsTheShowThenTheAdWithItsEcpm) {
  FakeRewardAd& ad = LoadedAdvert();
  int paid = 0;
  Request(paid, kUpgrade);
  ad.Play({GetParam().show});
  h->Step();
  // The posts are compared after the traffic has settled; reading them sooner could miss one.
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(log->Contains(std::string("ecpm:") + GetParam().ecpm));
  std::vector<std::string> order;
  for (const auto& r : Events()) {
    std::string id = Field(r, "event_id");
    // rfind with position 0 tests for a prefix, so other analytics events do not disturb the
    // order. The three fields are joined by blanks: "_qz_show_rewarded" followed by two blanks
    // means an empty parameter and an empty duration.
    if (id.rfind("_qz_show", 0) == 0) order.push_back(id + " " + Field(r, "event_param") + " " + Field(r, "duration"));
  }
  EXPECT_EQ(order, (std::vector<std::string>{
                       "_qz_show_rewarded  ",
                       std::string("_qz_show_ad {\"ecpm\":\"") + GetParam().ecpm + "\",\"type\":\"rewarded\"} ",
                   }));
  // The mini-game back end hears nothing of it in this family.
  for (const auto& r : server.Requests()) EXPECT_NE(r.path, "/wechat/show-ecpm");
}

INSTANTIATE_TEST_SUITE_P(Ecpm, RewardedEcpm,
                         ::testing::Values(EcpmCase{"WithInfo", FakeAdStep::ShowWith("2.5"), "2.5"},
                                           EcpmCase{"WithoutInfo", FakeAdStep::ShowWithoutInfo(), "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DyGameCase {
  const char* name;
  std::string userId;
  // The exact bytes expected, so the order of the members and the quotes around the numbers count
  // too.
  std::string body;
};

void PrintTo(const DyGameCase& c, std::ostream* os) { *os << c.name; }

class RewardedDyGameEcpm : public RewardedVideo, public ::testing::WithParamInterface<DyGameCase> {};

TEST_P(RewardedDyGameEcpm, TheMiniGameFamilyPostsTheEcpmAsOneJsonObject) {
  // The restart comes first: the login data below must go to the layer of the new run, and
  // LoadedAdvert() must use the new recorders.
  Restart("dygame");
  layer().loginData = Chuanshanjia::LoginData{};
  // The NoLogin case also passes through here: it has login data with an empty user id, and the
  // member is still posted as an empty string.
  layer().loginData->user_id = GetParam().userId;
  FakeRewardAd& ad = LoadedAdvert();
  int paid = 0;
  Request(paid, kUpgrade);
  ad.Play({FakeAdStep::ShowWith("2.5")});
  h->Step();
  ASSERT_TRUE(Settle());
  std::vector<backend::RecordedRequest> posts;
  for (const auto& r : server.Requests())
    if (r.path == "/wechat/show-ecpm") posts.push_back(r);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].body, GetParam().body);
  nlohmann::json parsed = nlohmann::json::parse(posts[0].body);
  // Parsing back shows that the user id did not break out of its string: there are still four
  // members, and a"b\c returns unchanged from its escaped form.
  EXPECT_EQ(parsed.size(), 4u);
  EXPECT_EQ(parsed.at("user_id"), GetParam().userId);
  EXPECT_TRUE(Events().empty()) << "the mini-game family sends no analytics events";
}

INSTANTIATE_TEST_SUITE_P(
    DyGame, RewardedDyGameEcpm,
    ::testing::Values(DyGameCase{"PlainUserId", "b", R"({"app_id":"csjwuxia","user_id":"b","type":"1","ecpm":"2.5"})"},
                      DyGameCase{"QuoteAndBackslash", R"(a"b\c)",
                                 R"({"app_id":"csjwuxia","user_id":"a\"b\\c","type":"1","ecpm":"2.5"})"},
                      DyGameCase{"NoLogin", "", R"({"app_id":"csjwuxia","user_id":"","type":"1","ecpm":"2.5"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntegrationDic, PlainValuesKeepTheirBytesAndOthersStayInsideTheirStrings) {
  EXPECT_EQ(Chuanshanjia::IntegrationDic({{"app_id", "a"}, {"user_id", "b"}, {"type", "1"}, {"ecpm", "2.5"}}),
            R"({"app_id":"a","user_id":"b","type":"1","ecpm":"2.5"})");
  EXPECT_EQ(Chuanshanjia::IntegrationDic({}), "{}");
  // Pasted in unescaped, the first value would close its string and add a "type" member, giving
  // four members instead of three. The line break and the tab may not stand raw in a JSON string,
  // and the Chinese text must come back as the same UTF-8 bytes.
  const std::vector<std::pair<std::string, std::string>> hostile{
      {"user_id", "\",\"type\":\"9"}, {"line", "a\nb\tc"}, {"name", "侠客"}};
  nlohmann::json parsed = nlohmann::json::parse(Chuanshanjia::IntegrationDic(hostile));
  ASSERT_EQ(parsed.size(), hostile.size());
  for (const auto& [k, v] : hostile) EXPECT_EQ(parsed.at(k), v);
}

}  // namespace
