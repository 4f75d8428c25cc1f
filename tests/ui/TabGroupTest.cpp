/*
 * Exercises a tab bar in a loaded UI scene: a TapGroup keeps the selected index, switches its tab
 * items between their two looks and fires one callback list for the tab left and one for the tab
 * chosen. The fixture adds a note to each of these lists, so calls shows which fired and in what
 * order. Selection arrives by tap, by index or by text, and tabs can also load a page or raise
 * panel events.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/anim/Tween.h"
#include "ui/SystemCheckAddin.h"
#include "ui/TapGroup.h"

namespace ui_test {
namespace {

using engine::GameObject;

class Tabs : public UiWorld {
 protected:
  Tabs() {
    group = Comp<TapGroup>("Canvas/Tabs");
    // A test may destroy the group; the reference lets the destructor notice, where the plain
    // pointer would dangle.
    groupRef = engine::Ref<TapGroup>(group);
    for (size_t i = 0; i < group->_tapClickArray.size(); ++i) {
      // The group has already initialised itself by now, so a click list fired at start-up leaves
      // no note.
      group->_tapClickArray[i].AddListener([this, i] { calls.push_back("click" + std::to_string(i)); });
      group->_tapExitArray[i].AddListener([this, i] { calls.push_back("leave" + std::to_string(i)); });
    }
  }
  ~Tabs() override {
    // The world outlives this fixture's notes: its groups are destroyed with it.
    if (auto* g = groupRef.get())
      for (size_t i = 0; i < g->_tapClickArray.size(); ++i) {
        // Destroying a group fires the selected tab's leave list, and by then calls is gone:
        // members of this class die before the base's world.
        g->_tapClickArray[i].RemoveAllListeners();
        if (i < g->_tapExitArray.size()) g->_tapExitArray[i].RemoveAllListeners();
      }
  }
  bool Shown(int tab, const char* look) { return Obj("Canvas/Tabs/Tab" + std::to_string(tab))->transform()->Find(look)->gameObject()->activeSelf(); }
  TapGroup* group = nullptr;
  engine::Ref<TapGroup> groupRef;
  std::vector<std::string> calls;
};

TEST_F(Tabs, TheGroupStartsOnItsFirstTabAndTheLockedTabShowsGrey) {
  EXPECT_TRUE(group->isInit);
  EXPECT_EQ(group->Index(), 0);
  EXPECT_TRUE(Shown(0, "Click"));
  EXPECT_FALSE(Shown(0, "Normal"));
  EXPECT_TRUE(Shown(1, "Normal"));
  EXPECT_EQ(Comp<engine::Image>("Canvas/Tabs/Tab1")->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // A second initialisation fires nothing.
  group->InitMenul();
  EXPECT_TRUE(calls.empty());
}

struct ClickCase {
  const char* name;
  std::vector<int> taps;  // tabs tapped in turn
  std::vector<std::string> calls;
  int selected;
  std::vector<std::string> toasts;
};

class TabClicks : public Tabs, public ::testing::WithParamInterface<ClickCase> {};

// Each case starts from tab 0 on a new fixture. For taps 3, 2, 0 the notes come in pairs: leave0
// click3, leave3 click2, leave2 click0. A tap on the selected or the locked tab adds no pair.
TEST_P(TabClicks, FireTheOldTabsLeaveListThenTheNewTabsClickList) {
  const ClickCase& c = GetParam();
  for (int t : c.taps) {
    ASSERT_TRUE(h.Tap("Canvas/Tabs/Tab" + std::to_string(t)));
    h.Step();
  }
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(group->Index(), c.selected);
  EXPECT_EQ(toasts, c.toasts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabClicks,
    ::testing::Values(ClickCase{"another", {2}, {"leave0", "click2"}, 2, {}},
                      ClickCase{"theSelected", {0}, {}, 0, {}},
                      ClickCase{"lockedTab", {1}, {}, 0, {"通过第5关后开启"}},
                      ClickCase{"twoThenBack", {3, 2, 0}, {"leave0", "click3", "leave3", "click2", "leave2", "click0"}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tabs, ChangeTapToIndexSelectsAsAClickWouldAndRefusesIndexesOutsideTheTabs) {
  group->ChangeTapToIndex(0);
  EXPECT_TRUE(calls.empty());
  // A hidden gate (state 0) does not stop a selection by index.
  auto* gate = Obj("Canvas/Tabs/Tab3")->AddComponent<SystemCheckAddin>();
  gate->_type = ESystemType::WuXue;
  h.Step();
  EXPECT_EQ(gate->IsCheckOpen(), 0);
  group->ChangeTapToIndexText("3");
  EXPECT_EQ(group->Index(), 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"leave0", "click3"}));
  calls.clear();
  // The valid range is 0 to 3, so -1 and 4 sit just outside; "2x" would select tab 2 if parsing
  // stopped at the first bad character.
  for (const char* bad : {"-1", "4", "", "2x", "one"}) {
    EXPECT_ANY_THROW(group->ChangeTapToIndexText(bad)) << bad;
    EXPECT_EQ(group->Index(), 3) << bad;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(Tabs, AClickListWithoutAnEntryPerTabIsAnErrorAndKeepsTheSelection) {
  // Three lists for four tabs. Index 2 still has its own list, yet the call is refused: the
  // lengths are compared before anything fires or changes.
  group->_tapClickArray.pop_back();
  EXPECT_ANY_THROW(group->ChangeTapToIndex(2));
  EXPECT_EQ(group->Index(), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Tabs, AnEmptyLeaveListSwitchesWithoutLeaveCallbacksAndFiresNoneOnDestruction) {
  // Empty means no leave callbacks, unlike a click list that is too short, which is an error.
  group->_tapExitArray.clear();
  group->ChangeTapToIndex(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"click3"}));
  GameObject::Destroy(group->gameObject());
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"click3"}));
}

TEST_F(Tabs, DestroyingTheGroupFiresTheSelectedTabsLeaveList) {
  group->ChangeTapToIndex(3);
  calls.clear();
  GameObject::Destroy(group->gameObject());
  h.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"leave3"}));
}

TEST_F(Tabs, InitMenulFiresTheSelectedTabsClickListOnceBeforeTheLaterTabsAreDeselected) {
  GameObject* obj = GameObject::Create("Late");
  std::vector<std::string> order;
  auto* g = obj->AddComponent<TapGroup>();
  for (int i = 0; i < 3; ++i) {
    GameObject* t = GameObject::Create("T" + std::to_string(i));
    t->transform()->SetParent(obj->transform());
    struct Noting : TapItemBase {
      std::vector<std::string>* order = nullptr;
      void ResetState(bool s) override {
        TapItemBase::ResetState(s);
        order->push_back(gameObject()->name() + (s ? "+" : "-"));
      }
    };
    auto* tab = t->AddComponent<Noting>();
    tab->order = &order;
    g->_tapArray.emplace_back(tab);
  }
  // Index 1 is set before the first InitMenul, so T0 is deselected, T1 selected and its click list
  // fired, and then T2 deselected; the second call adds nothing.
  g->index = 1;
  g->_tapClickArray.resize(3);
  g->_tapClickArray[1].AddListener([&] { order.push_back("click1"); });
  g->InitMenul();
  g->InitMenul();
  EXPECT_EQ(order, (std::vector<std::string>{"T0-", "T1+", "click1", "T2-"}));
  // Tabs and callback hold pointers to the local order, so the group has to be gone before it is.
  GameObject::Destroy(obj);
  h.Step();
}

TEST_F(Tabs, ASubPanelThatLoadsAfterThePlayerLeftItsTabIsDestroyed) {
  GameObject* pages = Obj("Canvas/Pages");
  group->ChangeTapToIndex(2);
  h.Step(kFrame, 3);
  ASSERT_EQ(pages->childCount(), 1);
  EXPECT_EQ(pages->GetChild(0)->name(), "SubPanel");
  group->ChangeTapToIndex(0);
  h.Step();
  EXPECT_EQ(pages->childCount(), 0);
  // Selected and left again before the load answers.
  group->ChangeTapToIndex(2);
  // No step lies between the two calls, so the load is still pending when the tab loses its
  // selection; the late panel must not stay.
  group->ChangeTapToIndex(0);
  h.Step(kFrame, 4);
  EXPECT_EQ(pages->childCount(), 0);
  EXPECT_FALSE(Comp<TapItemBase>("Canvas/Tabs/Tab2")->_ClickPanel.IsLive());
}

TEST_F(Tabs, AMenuTabRaisesThePanelEventsOnlyWhenItsSelectionChangesAndTweensItsZScaleToZero) {
  std::vector<std::string> events;
  Listen(CV_EventType::StartOpenPanel, events);
  Listen(CV_EventType::CloseOpenPanel, events);
  auto* menu = Comp<MenuTapItem>("Canvas/Tabs/Tab3");
  menu->ResetState(true);
  menu->ResetState(true);
  h.Run(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"StartOpenPanel(,,)"}));
  engine::Vec3 s = menu->transform()->localScale();
  EXPECT_FLOAT_EQ(s.x, 1.2f);
  EXPECT_FLOAT_EQ(s.y, 1.2f);
  // Both tween targets have z 0: 1.2, 1.2, 0 when selected and 1, 1, 0 when not.
  EXPECT_FLOAT_EQ(s.z, 0);
  EXPECT_FLOAT_EQ(menu->rectTransform()->anchoredPosition.y, 100);
  EXPECT_TRUE(Obj("Canvas/Tabs/Tab3/ChooseBg") != nullptr);
  menu->ResetState(false);
  h.Run(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"StartOpenPanel(,,)", "CloseOpenPanel(,,)"}));
  s = menu->transform()->localScale();
  EXPECT_FLOAT_EQ(s.x, 1);
  EXPECT_FLOAT_EQ(s.z, 0);
  EXPECT_FLOAT_EQ(menu->rectTransform()->anchoredPosition.y, 90);
  EXPECT_FALSE(menu->ChooseBg->activeSelf());
}

}  // namespace
}  // namespace ui_test
