/*
 * Tests the widgets that tie scene objects to the data modules and the event bus: feature gates,
 * red dots, event and delay components, sounds, panel buttons, the transition effect and the close
 * callback. Objects come from the loaded fixture scene or are created bare, are driven by taps,
 * events or stepped time, and are judged by their activity, the open panels, the toasts and the
 * recorded events. Time advances in whole frames, so the timed checks keep a margin on both sides
 * of a limit.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "core/UIOpenPanelMgr.h"
#include "core/WindowsManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "ui/CheckRedAddin.h"
#include "ui/DelayCall.h"
#include "ui/DelayDelete.h"
#include "ui/EventCall.h"
#include "ui/MenuBtn.h"
#include "ui/PlaySound.h"
#include "ui/SystemCheckAddin.h"

namespace ui_test {
namespace {

using engine::GameObject;

class Widgets : public UiWorld {};

struct GateCase {
  ESystemType type;
  bool openFirst;
  // The expected answer of IsCheckOpen. In the cases below 2 is an opened feature, 1 an object
  // shown at half tint, and 0 a hidden object.
  int state;
  bool active;
  engine::Color tint;
};

class Gates : public UiWorld, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gates, TheStateComesFromTheModuleAndTheTableAndIsAppliedOnTheFirstFrame) {
  const GateCase& c = GetParam();
  if (c.openFirst) systemOpen().OpenSystem(c.type);
  GameObject* obj = GameObject::Create("Gate");
  auto* img = obj->AddComponent<engine::Image>();
  auto* gate = obj->AddComponent<SystemCheckAddin>();
  // Set after the component is added but before the first step, where the state is applied.
  gate->_type = c.type;
  gate->NoCtrlArray.emplace_back(img);
  // The answer is available before any frame has run; only its effect on the object waits for the
  // step.
  EXPECT_EQ(gate->IsCheckOpen(), c.state);
  h.Step(kFrame, 2);
  EXPECT_FALSE(gate->isCheck);
  EXPECT_EQ(obj->activeSelf(), c.active);
  EXPECT_EQ(img->color, c.tint);
}

INSTANTIATE_TEST_SUITE_P(States, Gates,
                         ::testing::Values(GateCase{ESystemType::Shop, true, 2, true, {1, 1, 1, 1}},
                                           GateCase{ESystemType::GuiBinLing, false, 1, true, {0.5f, 0.5f, 0.5f, 1}},
                                           GateCase{ESystemType::WuXue, false, 0, false, {1, 1, 1, 1}}));

TEST_F(Widgets, TheFirstRegistrationOfAFeatureWins) {
  GameObject* first = Obj("Canvas/Tabs/Tab1");
  // Tab1 registered during the frames stepped by the fixture's constructor, so the object made
  // below comes second.
  EXPECT_EQ(systemOpen().GetIconObj(ESystemType::GuiBinLing), first);
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<SystemCheckAddin>()->_type = ESystemType::GuiBinLing;
  h.Step(kFrame, 2);
  EXPECT_EQ(systemOpen().GetIconObj(ESystemType::GuiBinLing), first);
}

TEST_F(Widgets, AnAnnouncedUnlockIsQueuedOnceAndAQuietOneOpensAtOnce) {
  std::vector<std::string> opened;
  // Listening starts before either gate is checked, so the single entry expected at the end also
  // shows that the announced unlock raised no event.
  Listen(CV_EventType::SystemOpenUpDone, opened);
  GameObject* obj = GameObject::Create("Announced");
  auto* gate = obj->AddComponent<SystemCheckAddin>();
  gate->_type = ESystemType::Bag;
  gate->EventCheckSystem();
  // The second check finds the window already queued and must not add another.
  gate->EventCheckSystem();
  auto& q = WindowsManager::Instance();
  ASSERT_EQ(q.windowMaxSuperMissions.size(), 1u);
  EXPECT_EQ(q.windowMaxSuperMissions.front().PanelName, "UISystemOpenPanel");
  EXPECT_EQ(q.windowMaxSuperMissions.front().exValue, "4");
  // Queueing does not open the feature: the gate still answers 1 and the module still reports it
  // as closed.
  EXPECT_EQ(gate->IsCheckOpen(), 1);
  EXPECT_FALSE(systemOpen().IsOpen(ESystemType::Bag));

  auto* quiet = GameObject::Create("Quiet")->AddComponent<SystemCheckAddin>();
  quiet->_type = ESystemType::FangShi_KeZhan;
  quiet->EventCheckSystem();
  EXPECT_TRUE(systemOpen().IsOpen(ESystemType::FangShi_KeZhan));
  EXPECT_EQ(opened, (std::vector<std::string>{"SystemOpenUpDone(5,,)"}));
  EXPECT_TRUE(quiet->gameObject()->activeSelf());
  EXPECT_EQ(q.windowMaxSuperMissions.size(), 1u);
}

TEST_F(Widgets, ARedDotFollowsTheModuleAndRefreshesOnFlushRedThroughItsEventCall) {
  // Obj does not find inactive objects, so the hidden child is reached through the transform of
  // its active parent.
  GameObject* red = Obj("Canvas/Dots/Dot0")->transform()->Find("Red")->gameObject();
  EXPECT_FALSE(red->activeSelf());
  RedMission::red["key0"] = true;
  // The listener runs inside the trigger, so no frame is stepped before the check.
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  EXPECT_TRUE(red->activeSelf());
  auto* dot = Comp<CheckRedAddin>("Canvas/Dots/Dot0");
  // The mission module's RunRed answers its CheckRed, so the dot stays.
  dot->MakeRed();
  EXPECT_TRUE(red->activeSelf());
  // One entry after both the event and MakeRed: the refresh by event does not go through RunRed.
  EXPECT_EQ(RedMission::runs, (std::vector<std::string>{"key0"}));
  // Hides the dot although the module still answers true for key0.
  dot->MakeRedFalse();
  EXPECT_FALSE(red->activeSelf());
  RedMission::red["key0"] = false;
  dot->ResetInit();
  EXPECT_FALSE(red->activeSelf());
}

TEST_F(Widgets, EventCallFiresOncePerEventAndFireEventRaisesWithEmptyTexts) {
  GameObject* obj = GameObject::Create("Wiring");
  auto* call = obj->AddComponent<EventCall>();
  call->eventType = CV_EventType::FlushLevel;
  int fired = 0;
  call->eventCall.AddListener([&] { ++fired; });
  auto* fire = obj->AddComponent<FireEvent>();
  // The same event as the call above, so one component raises what the other hears.
  fire->eventType = CV_EventType::FlushLevel;
  std::vector<std::string> seen;
  Listen(CV_EventType::FlushLevel, seen);
  // Lets the components start, so that the call is listening before the first event.
  h.Step();
  fire->ResetEvent();
  fire->ResetEvent();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"FlushLevel(,,)", "FlushLevel(,,)"}));
  // A destroyed call must have left the bus: the event raised below would otherwise make the count
  // 3.
  GameObject::Destroy(obj);
  h.Step();
  EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
  EXPECT_EQ(fired, 2);
}

TEST_F(Widgets, DelayCallFiresOnceASecondAfterItWasEnabledAndHoldsWhilePaused) {
  GameObject* obj = GameObject::Create("Delay");
  auto* delay = obj->AddComponent<DelayCall>();
  int fired = 0;
  delay->eventCall.AddListener([&] { ++fired; });
  // The delay is one second of scaled time: 0.9 s here, nothing while the scale is 0, then 0.2 s,
  // which makes 1.1 s and fires.
  h.Run(0.9);
  EXPECT_EQ(fired, 0);
  engine::Time::SetTimeScale(0);
  h.Run(1);
  EXPECT_EQ(fired, 0);
  engine::Time::SetTimeScale(1);
  h.Run(0.2);
  EXPECT_EQ(fired, 1);
  h.Run(2);
  EXPECT_EQ(fired, 1);
  // Arms the call again for another full second; without this it stays silent, as the two seconds
  // above show.
  delay->ResetTime();
  h.Run(1.1);
  EXPECT_EQ(fired, 2);
}

TEST_F(Widgets, DelayDeleteWaitsScaledTimeAndWithoutDelayGoesOnTheNextFrame) {
  // The object is destroyed during the test, so it is watched through a reference that can tell
  // whether it still lives.
  engine::Ref<GameObject> closing(Obj("Canvas/Closing"));
  auto* del = closing->GetComponent<DelayDelete>();
  h.Run(2);
  ASSERT_TRUE(closing.IsLive());  // carried disabled
  // Counting begins here and not with the two seconds above: 0.9 s, a pause that adds nothing, and
  // 0.2 s pass the limit of one second.
  del->SetEnabled(true);
  h.Run(0.9);
  EXPECT_TRUE(closing.IsLive());
  engine::Time::SetTimeScale(0);
  h.Run(1);
  EXPECT_TRUE(closing.IsLive());
  engine::Time::SetTimeScale(1);
  h.Run(0.2);
  EXPECT_FALSE(closing.IsLive());

  GameObject* now = GameObject::Create("Now");
  now->AddComponent<DelayDelete>()->ResetTime(0);
  engine::Ref<GameObject> ref(now);
  h.Step();
  h.Step();
  EXPECT_FALSE(ref.IsLive());
}

TEST_F(Widgets, PlaySoundWithoutANamePlaysTheButtonClick) {
  auto sounds = Obj("Sounds")->GetComponents<PlaySound>();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0]->SoundName, "tongyonganniudianji.wav");
  EXPECT_EQ(sounds[1]->SoundName, "coin.wav");
}

TEST_F(Widgets, APanelRaisesItsEventsOnceAndAPlainPanelHidesAndRestoresTheSurvivors) {
  std::vector<std::string> events;
  // Both events go into one list, so their order is checked along with their number.
  Listen(CV_EventType::StartOpenPanel, events);
  Listen(CV_EventType::CloseOpenPanel, events);
  GameObject* hud = Obj("Canvas/Hud");
  GameObject* extra = GameObject::Create("Extra");
  UIOpenPanelMgr::Instance()->hideObj.emplace_back(extra);
  UIOpenPanelMgr::Instance()->NoBlurOpenPanelCall("PanelA", nullptr);
  h.Step(kFrame, 4);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_FALSE(extra->activeSelf());
  // Destroyed while the panel has it hidden, so restoring meets a dead entry and still has to
  // bring back the hud.
  GameObject::Destroy(extra);
  h.Step();
  // Destroying the panel is what closes it and raises the second event.
  GameObject::Destroy(Obj("Canvas/OpenPanelMgr/PanelA"));
  h.Step(kFrame, 2);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"StartOpenPanel(,,)", "CloseOpenPanel(,,)"}));
}

struct ButtonCase {
  const char* name;
  const char* button;
  const char* panel;  // "" for none
  bool backdrop;
  // Whether the button is enlarged one frame after the press.
  bool bounced;
  std::vector<std::string> toasts;
};

class Buttons : public UiWorld, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, OpenTheirPanelAfterTheGate) {
  const ButtonCase& c = GetParam();
  const std::string path = std::string("Canvas/Buttons/") + c.button;
  GameObject* btn = Obj(path);
  if (!btn) {
    // A hidden gate took its button away on the first frame: press it as code would.
    btn = Obj("Canvas/Buttons")->transform()->Find(c.button)->gameObject();
    btn->GetComponent<MenuBtn>()->EnterBtn();
  } else {
    ASSERT_TRUE(h.Tap(path));
  }
  h.Step();
  // Has to be read now: half a second later the scale is back at 1, as the last check confirms.
  const bool bounced = btn->transform()->localScale().x > 1.0f;
  h.Run(0.5);
  EXPECT_EQ(bounced, c.bounced);
  GameObject* root = Obj("Canvas/OpenPanelMgr");
  // No children at all, so this rules out a backdrop without a panel as well.
  if (std::string(c.panel).empty()) EXPECT_EQ(root->childCount(), 0);
  else EXPECT_NE(root->FindChild(c.panel), nullptr);
  EXPECT_EQ(root->FindChild(UIOpenPanelMgr::kGrabPanelName) != nullptr, c.backdrop);
  EXPECT_EQ(toasts, c.toasts);
  EXPECT_FLOAT_EQ(btn->transform()->localScale().x, 1);
}

// The first two open the same panel and differ only in the backdrop. An empty name and a locked
// feature neither open nor bounce, and only the locked one explains itself with a toast. The
// hidden one stays silent even when its handler is called directly.
INSTANTIATE_TEST_SUITE_P(Cases, Buttons,
                         ::testing::Values(ButtonCase{"blur", "Blur", "PanelA", true, true, {}},
                                           ButtonCase{"noBlur", "NoBlur", "PanelA", false, true, {}},
                                           ButtonCase{"emptyName", "Empty", "", false, false, {}},
                                           ButtonCase{"locked", "Locked", "", false, false, {"通过第5关后开启"}},
                                           ButtonCase{"hidden", "Hidden", "", false, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, TheTransitionPlaysOneOpensBlurredCollectsPlaysTwoAndGoes) {
  ASSERT_TRUE(h.Tap("Canvas/Buttons/Trans"));
  h.Step(kFrame, 3);
  GameObject* effect = Obj("Canvas/EffectPanel/SecondLevelTrans");
  ASSERT_NE(effect, nullptr);
  auto* spine = effect->GetComponentInChildren<engine::SkeletonGraphic>();
  ASSERT_NE(spine->animationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(spine->animationState()->GetCurrent(0)->animationName(), "1");
  // The effect removes itself at the end, so its life is followed through a reference rather than
  // the raw pointer.
  engine::Ref<GameObject> ref(effect);
  // Clip "1" ends after 0.5 s; the collection throttle starts in its cool-down, so it answers
  // at once and clip "2" follows straight away.
  h.Run(0.55);
  GameObject* root = Obj("Canvas/OpenPanelMgr");
  ASSERT_TRUE(ref.IsLive());
  EXPECT_EQ(spine->animationState()->GetCurrent(0)->animationName(), "2");
  // No blending: clip "2" replaces clip "1" at once.
  EXPECT_EQ(spine->animationState()->GetCurrent(0)->mixDuration(), 0);
  h.Step(kFrame, 3);
  // Opened with the blurred backdrop although the button's isBlur is off.
  EXPECT_NE(root->FindChild(UIOpenPanelMgr::kGrabPanelName), nullptr);
  EXPECT_NE(root->FindChild("PanelB"), nullptr);
  // Nothing in the test destroys the effect; it has to go by itself once clip "2" has played.
  h.Run(0.6);
  EXPECT_FALSE(ref.IsLive());
}

TEST_F(Widgets, AClosePanelCallWithoutActionIsAnErrorTheBarrierLogs) {
  GameObject* obj = GameObject::Create("Closer");
  obj->AddComponent<ClosePanelCall>();
  int ran = 0;
  GameObject* other = GameObject::Create("Closer2");
  other->AddComponent<ClosePanelCall>()->SetAction([&] { ++ran; });
  // Destroying the object is what runs the action. Both go in the same frame, so a count of 1 also
  // shows that the error of the first does not keep the second from running.
  GameObject::Destroy(obj);
  GameObject::Destroy(other);
  h.Step();
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(h.log().Contains("has no action"));
}

}  // namespace
}  // namespace ui_test
