// The side-bar and home-screen rewards and the game club: entries and panels on this channel
// (hidden) and on a platform that offers them.
#include "PanelsWorld.h"
#include "channel/UICebianlanPanel.h"
#include "channel/UIGamgClubPannel.h"
#include "channel/UITianjiazhuomianPanel.h"
#include "core/EventManager.h"
#include "data/Cebianlan.h"
#include "data/Level.h"
#include "data/Tianjiazhuomian.h"
#include "engine/ui/Image.h"
#include "ui/UIItem.h"

namespace panels_test {
namespace {

using corvane::UICebianlanPanel;
using corvane::UITianjiazhuomianPanel;

constexpr const char* kSideBar = "UICebianlanPannel";
constexpr const char* kHomeScreen = "UITianjiazhuomianPannel";
constexpr const char* kClub = "UIGamgClubPannel";
// The only toast a granted claim may leave. Its 100000 is also the count in the home-screen
// panel's award box and the silver the claim adds.
const std::string kRewardToast = "获得银两+100000<ShowImg>1";

// Fixture that starts on FeatureChannel, so both rewards are offered. A test that needs a clean
// run or another layer calls Start again, which tears down the canvas, the player data and the
// layer.
class LaunchRewards : public PanelsWorld {
 protected:
  // The base constructor has already started a plain Chuanshanjia world. This Start stops that one
  // first and then builds its own.
  LaunchRewards() : channel(&Start<FeatureChannel>()) {}

  // Which of the three state objects a panel shows.
  std::string State(const std::string& panel) {
    // Names are joined with "+", so two states at once give "SkipBtn+AwardBtn" and none gives "".
    // Either one fails a comparison with a single name.
    std::string out;
    for (const char* name : {"SkipBtn", "AwardBtn", "useOk"})
      if (Shown(panel + "/Bg/" + name)) out += (out.empty() ? "" : "+") + std::string(name);
    return out;
  }
  // An entry object carrying `T` under a plain canvas object, started.
  template <typename T>
  engine::GameObject* Entry(const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Create(name, engine::GameObject::Find("Canvas"), true);
    obj->AddComponent<T>();
    // Callers read activeSelf straight after this, so the component must have had its first frames
    // by then.
    h.Step(kFrame, 2);
    return obj;
  }
  // The claim as its binding calls it, where the panel shows no claim button.
  void ClaimWithoutTheButton(const std::string& panel) {
    // A panel carries one of the two types, so the other lookup yields null and is skipped. With
    // no panel open nothing happens at all, which is why callers assert Open first.
    if (auto* side = Comp<UICebianlanPanel>(kRoot + panel)) side->GetAward();
    if (auto* home = Comp<UITianjiazhuomianPanel>(kRoot + panel)) home->GetAward();
    h.Step(kFrame);
  }
  void Tap(const std::string& path) {
    // ASSERT_TRUE leaves only this helper. The failure is recorded, but the calling test runs on.
    ASSERT_TRUE(h.Tap(kRoot + path)) << path;
    h.Step(kFrame, 2);
  }

  // Borrowed: the manager owns the layer. Each Start or Stop destroys it, so the pointer must be
  // taken again from Start<FeatureChannel>() before it is used.
  FeatureChannel* channel;
};

TEST_F(LaunchRewards, EachPanelShowsExactlyOneStateOfItsModule) {
  struct Case {
    const char* what;
    // `claimed` wins over `startedThere`: the last row was started elsewhere and still shows
    // useOk.
    bool claimed, startedThere;
    const char* state;
  } cases[] = {
      {"not started from there", false, false, "SkipBtn"},
      {"started from there", false, true, "AwardBtn"},
      {"claimed today", true, true, "useOk"},
      {"claimed, started elsewhere", true, false, "useOk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Start replaces the layer and the player data, so the flags below have to be set after it and
    // before the panels open.
    channel = &Start<FeatureChannel>();
    channel->startedFromSideBar = c.startedThere;
    channel->isTianjiaZhuomian = c.startedThere;
    Module<Cebianlan>(DataEnum::Cebianlan).isAward = c.claimed;
    Module<Tianjiazhuomian>(DataEnum::Tianjiazhuomian).isAward = c.claimed;
    ASSERT_NE(Open(kSideBar), nullptr);
    EXPECT_EQ(State(kSideBar), c.state);
    ASSERT_NE(Open(kHomeScreen), nullptr);
    EXPECT_EQ(State(kHomeScreen), c.state);
    // The home-screen panel shows what the claim pays.
    auto* box = Comp<UIItem>(kRoot + std::string(kHomeScreen) + "/Bg/AwardBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Id(), 1);
    EXPECT_EQ(box->Cnt(), 100000);
  }
}

TEST_F(LaunchRewards, AClaimPaysOnceADayAndARefusedOnePaysNothingButCloses) {
  struct Case {
    const char* panel;
    // The two panels ask different things: the side bar goes through IsCebianlan, which
    // FeatureChannel answers from its own flag, while the home screen uses the layer's
    // isTianjiaZhuomian.
    std::function<void(FeatureChannel&, bool)> startThere;
    std::function<void()> nextDay;
  } cases[] = {
      {kSideBar, [](FeatureChannel& c, bool on) { c.startedFromSideBar = on; },
       [] { Module<Cebianlan>(DataEnum::Cebianlan).NextDay(); }},
      {kHomeScreen, [](FeatureChannel& c, bool on) { c.isTianjiaZhuomian = on; },
       [] { Module<Tianjiazhuomian>(DataEnum::Tianjiazhuomian).NextDay(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    // Each panel needs its own run, because the silver is counted from 0 and the previous panel
    // ends at 200000.
    channel = &Start<FeatureChannel>();
    const std::string panel = c.panel;

    // Refused: the game was not started from there.
    ASSERT_NE(Open(panel), nullptr);
    // Both flags are false on a new FeatureChannel, so the panel offers SkipBtn and no claim
    // button to tap. The claim is called directly to reach the refusal.
    ClaimWithoutTheButton(panel);
    EXPECT_EQ(Panel(panel), nullptr);
    EXPECT_EQ(Silver(), "0");
    EXPECT_TRUE(toasts->toasts().empty());

    // Granted: the silver and its toast, once.
    c.startThere(*channel, true);
    ASSERT_NE(Open(panel), nullptr);
    Tap(panel + "/Bg/AwardBtn");
    EXPECT_EQ(Panel(panel), nullptr);
    EXPECT_EQ(Silver(), "100000");
    // The list was empty after the refusal, so equality with a one-element list also proves the
    // toast came once.
    EXPECT_EQ(toasts->toasts(), std::vector<std::string>{kRewardToast});

    // The same day: claimed.
    ASSERT_NE(Open(panel), nullptr);
    EXPECT_EQ(State(panel), "useOk");
    ClaimWithoutTheButton(panel);
    EXPECT_EQ(Panel(panel), nullptr);
    EXPECT_EQ(Silver(), "100000");

    // The next day pays again.
    c.nextDay();
    ASSERT_NE(Open(panel), nullptr);
    Tap(panel + "/Bg/AwardBtn");
    EXPECT_EQ(Silver(), "200000");
  }
}

TEST_F(LaunchRewards, GotoMarksTheShortcutRaisesItsEventAndOffersTheClaim) {
  int raised = 0;
  // Only the address matters: it is the owner the listener is bound to.
  auto owner = std::make_shared<int>(0);
  EventAction count = EventAction::Bind(owner.get(), [&raised](const std::string&, const std::string&, const std::string&) { ++raised; });
  EventManager::Instance().AddEventListener(CV_EventType::FlushGetAwardTianjiaZhuomian, count);
  ASSERT_NE(Open(kHomeScreen), nullptr);
  Tap(std::string(kHomeScreen) + "/Bg/SkipBtn");
  EXPECT_TRUE(channel->isTianjiaZhuomian);
  EXPECT_EQ(raised, 1);
  // Pins the numeric value, so an enumerator inserted before this one is noticed.
  EXPECT_EQ(static_cast<int>(CV_EventType::FlushGetAwardTianjiaZhuomian), 29);
  // The panel is still open after the tap. ResetInit makes it read the layer's mark again, which
  // turns the state into the claim.
  Comp<UITianjiazhuomianPanel>(kRoot + std::string(kHomeScreen))->ResetInit();
  EXPECT_EQ(State(kHomeScreen), "AwardBtn");
  // The handler writes to the local `raised`, so it must leave the shared manager before this
  // scope ends.
  EventManager::Instance().RemoveEventListener(CV_EventType::FlushGetAwardTianjiaZhuomian, count);
}

TEST_F(LaunchRewards, ClosingMaskingAndReleasingThePanels) {
  for (const char* panel : {kSideBar, kHomeScreen}) {
    SCOPED_TRACE(panel);
    ASSERT_NE(Open(panel), nullptr);
    // Both panels are reached through their common base, so the mask and the guide flag are
    // checked by the same code.
    auto* p = Comp<corvane::LaunchRewardPanel>(kRoot + std::string(panel));
    p->SetMaskNoBlur();
    EXPECT_TRUE(p->isGuideShow);
    EXPECT_EQ(p->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0.95f}));
    // Capturing starts after the panel is open, so only lines logged while closing are searched.
    engine::LogCapture log;
    Tap(std::string(panel) + "/CloseBtn");
    EXPECT_EQ(Panel(panel), nullptr);
    // Only the side-bar panel hands its template back.
    bool released = false;
    for (const auto& l : log.Lines()) released |= l.text == "ReleaseUIPanelFromName UICebianlanPannel";
    EXPECT_EQ(released, std::string(panel) == kSideBar);
    EXPECT_EQ(Silver(), "0");
  }
}

TEST_F(LaunchRewards, TheHomeScreenEntryBouncesAndOpensItsPanel) {
  engine::GameObject* entry = Entry<corvane::UITianjiazhuomianBtn>("Entry");
  ASSERT_TRUE(entry->activeSelf());
  entry->GetComponent<corvane::UITianjiazhuomianBtn>()->ClickPanel();
  // The jump to 1.1 happens inside ClickPanel, before any frame. The scale then eases back to 1,
  // passing 1.1 - 0.1 * 0.5 = 1.05 after 0.1 s.
  EXPECT_FLOAT_EQ(entry->transform()->localScale().x, 1.1f);
  h.Step(0.1f);
  float half = entry->transform()->localScale().x;
  EXPECT_GT(half, 1.0f);
  EXPECT_LT(half, 1.1f);
  // In-out cubic is at its middle halfway through.
  EXPECT_NEAR(half, 1.05f, 0.01f);
  // Together with the step above this makes 0.3 s, well past the end of the bounce, so rounding
  // cannot leave it short of 1.
  h.Step(0.1f, 2);
  EXPECT_FLOAT_EQ(entry->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(entry->transform()->localScale().y, 1.0f);
  EXPECT_NE(Panel(kHomeScreen), nullptr);
}

TEST_F(LaunchRewards, EntriesShowOnlyWhereThePlatformOffersTheFeature) {
  struct Case {
    const char* what;
    bool offered;
  } cases[] = {{"this channel", false}, {"a platform with the features", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The new layer is not stored here, so `channel` is stale throughout this loop and must not be
    // used.
    if (c.offered) Start<FeatureChannel>();
    else Start<corvane::Chuanshanjia>();
    EXPECT_EQ(Entry<corvane::UICebianlanBtn>("SideBar")->activeSelf(), c.offered);
    EXPECT_EQ(Entry<corvane::UITianjiazhuomianBtn>("HomeScreen")->activeSelf(), c.offered);
  }
}

TEST_F(LaunchRewards, TheGameClubNeedsTheClubAndMoreThanFourPassedLevels) {
  struct Case {
    const char* what;
    bool club;
    int passed;
    bool shown;
  } cases[] = {
      {"this channel", false, 10, false},
      {"four passed", true, 4, false},
      {"five passed", true, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.club) channel = &Start<FeatureChannel>();
    else Start<corvane::Chuanshanjia>();
    // The current level is the one still to be passed: 5 passed levels mean curLevel 6. It is set
    // before the entry and the panel start, since both decide by it.
    Module<Level>(DataEnum::Level)._Data.curLevel = c.passed + 1;
    ASSERT_EQ(Module<Level>(DataEnum::Level).GetAllPassLevel(), c.passed);
    EXPECT_EQ(Entry<corvane::UIGameClubBtn>("Club")->activeSelf(), c.shown);

    // The panel opens on either layer and at any level; only its club button depends on the two
    // conditions.
    ASSERT_NE(Open(kClub), nullptr);
    EXPECT_EQ(Comp<corvane::UIGamgClubPannel>(kRoot + std::string(kClub))->isShowClubBtn, c.shown);
    EXPECT_EQ(Shown(std::string(kClub) + "/Bg/EnterBtn"), c.shown);
    // In the row without the club `channel` still points to the layer that Start destroyed, so it
    // may only be read where the club exists.
    if (c.club) {
      EXPECT_EQ(channel->clubShownOver, c.shown ? std::vector<std::string>{"EnterBtn"} : std::vector<std::string>{});
    }
    Tap(std::string(kClub) + "/CloseBtn");
    EXPECT_EQ(Panel(kClub), nullptr);
    if (c.club) {
      // Closing hides the platform's button once if it was shown, and does not call HideGameClub
      // if it was not.
      EXPECT_EQ(channel->clubHidden, c.shown ? 1 : 0);
    }
  }
}

}  // namespace
}  // namespace panels_test
