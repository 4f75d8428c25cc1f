/*
 * Checks the short-lived messages of the main scene: floating texts, toast cards, the multi-kind
 * toast and the scrolling marquee. Messages go in through GlobalFunc, which hands them to a widget
 * of the loaded scene or drops them when the scene has none; the multi-kind toast is fed directly.
 * Display and spacing run on scaled time, so tests advance the harness by set spans and look at
 * texts, positions and alpha. Floating texts and toast cards end in EntityPoolMgr's pools, from
 * where they can be used again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/core/BootWorld.h"
#include "core/EntityPoolMgr.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "core/WidgetHooks.h"
#include "ui/UIMorePiaoZiAddin.h"
#include "ui/UIPaomadengAddin.h"
#include "ui/UIMultiPiaoZiAddin.h"
#include "ui/UIPiaoziAddin.h"
#include "engine/time/Time.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;

class Tips : public ::testing::Test {
 protected:
  Tips() : h(BootFixture()) {
    engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMainUi.scene");
    h.Step(kFrame, 2);
    // Cards() reads through this pointer, which dies with the scene; a test that loads a scene
    // again has to look it up anew.
    stack = GameObject::Find("Canvas/UIMorePiaoZiAddin/Stack");
  }
  // Texts of the toast cards on screen, in the order they were placed.
  std::vector<std::string> Cards() {
    std::vector<std::string> out;
    for (int i = 0; i < stack->childCount(); ++i) {
      GameObject* c = stack->GetChild(i);
      if (c->activeSelf()) out.push_back(c->GetComponentInChildren<engine::Text>(true)->text());
    }
    return out;
  }
  UIMorePiaoZiAddin* Widget() {
    return GameObject::Find("Canvas/UIMorePiaoZiAddin")->GetComponent<UIMorePiaoZiAddin>();
  }

  BootPlatformScope scope;
  testing_support::Harness h;
  GameObject* stack = nullptr;
};


TEST_F(Tips, AFloatingTextWaitsRisesFiftyUnitsAndEndsInThePool) {
  GameObject* pooled = nullptr;
  // The second round must get the first round's object back from the pool, with its faded alpha at
  // 1 again.
  for (int round = 0; round < 2; ++round) {
    GlobalFunc::Piaozi("+12", {100, 200, 0});
    h.Step();  // a fresh one arrives with its template; a pooled one is placed at once
    GameObject* root = GameObject::Find("Canvas/RootPanel/FightUI/PiaoZiRoot");
    GameObject* obj = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
      if (root->GetChild(i)->activeSelf()) obj = root->GetChild(i);
    }
    ASSERT_NE(obj, nullptr) << round;
    if (round == 1) {
      EXPECT_EQ(obj, pooled);
    }
    EXPECT_EQ(h.Text(obj->Path()), "+12");
    const float y0 = obj->transform()->localPosition().y;
    auto* group = obj->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    // Still waiting at 0.45 s, rising and fading at 0.75 s, finished by 1.05 s.
    h.Run(0.45);
    EXPECT_FLOAT_EQ(obj->transform()->localPosition().y, y0);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    h.Run(0.3);
    EXPECT_GT(obj->transform()->localPosition().y, y0);
    EXPECT_LT(group->alpha, 1);
    h.Run(0.3);
    // The object already sits in the pool here; the move there keeps its local position, 50 above
    // the start.
    EXPECT_NEAR(obj->transform()->localPosition().y, y0 + 50, 1e-3);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), EntityPoolMgr::Instance->gameObject());
    ASSERT_EQ(EntityPoolMgr::Instance->allPool["piaoZi"].list.size(), 1u);
    pooled = obj;
  }
}

TEST_F(Tips, AFloatingTextNeedsAnActiveRoot) {
  GameObject::Find("Canvas/RootPanel")->SetActive(false);
  GlobalFunc::Piaozi("+1", {});
  h.Step(kFrame, 3);
  GameObject* root = GameObject::Find("Canvas")->FindChild("RootPanel/FightUI/PiaoZiRoot");
  EXPECT_EQ(root->childCount(), 0);
}

TEST_F(Tips, ToastsShowInOrderAtLeastATenthOfASecondApart) {
  for (const char* t : {"a", "b", "c", "d", "e"}) GlobalFunc::MorePiaoZi(t);
  // The first toast shows inside the call and is no longer counted; the other four wait.
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiReleaseTip(), 4);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"a"}));
  h.Run(0.07);
  EXPECT_EQ(Cards().size(), 1u);
  h.Run(0.04);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiReleaseTip(), 3);
  // 0.53 s in total covers the four gaps of 0.1 s with room for frame rounding.
  h.Run(0.42);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiReleaseTip(), 0);
  // A card lives 1.8 s and goes back to the pool; the next toast after a quiet spell is at once.
  h.Run(1.85);
  EXPECT_TRUE(Cards().empty());
  // The last card, shown at 0.53 s or before, has outlived its 1.8 s by 2.38 s. Five went to the
  // pool because none was free for reuse while the others were on screen.
  EXPECT_EQ(EntityPoolMgr::Instance->allPool["UIMorePiaoZi"].list.size(), 5u);
  GlobalFunc::MorePiaoZi("f");
  EXPECT_EQ(Cards(), (std::vector<std::string>{"f"}));
}

TEST_F(Tips, TheImageMarkerShowsTheWordAloneWithTheIcon) {
  // The tag and what follows it are cut from the text and switch the card's icon on.
  GlobalFunc::MorePiaoZi("silver" + GlobalFunc::CorvaneShowImgTag + "1");
  GlobalFunc::MorePiaoZi("plain");
  h.Run(0.15);
  ASSERT_EQ(Cards(), (std::vector<std::string>{"silver", "plain"}));
  EXPECT_TRUE(stack->GetChild(0)->FindChild("img")->activeSelf());
  EXPECT_FALSE(stack->GetChild(1)->FindChild("img")->activeSelf());
}

TEST_F(Tips, ReadyMadeToastsFillTheirTexts) {
  CoreHooks::GetLang1.Install([](const std::string& k) -> std::string {
    if (k == "get_currency_pz") return "got {0}+{1}";
    if (k == "get_item_pz") return "item {0}";
    if (k == "buzu_desc") return "{0} is short";
    return k;
  });
  GameHooks::GetCurrencyName.Install([](int id) { return "cur" + std::to_string(id); });
  GameHooks::GetCurrencyColorName.Install([](int id) { return "<color=#ffffff>it" + std::to_string(id) + "</color>"; });
  // The last argument chooses between FormatNum's form and the plain digits.
  GlobalFunc::ShowGetCurrencyPz(1, mpz_class("123456789"), true);
  GlobalFunc::ShowGetCurrencyPz(1, mpz_class("123456789"), false);
  // A single item shows no count; two add "*2" behind the name.
  GlobalFunc::ShowGetItemPz(40001, 1);
  GlobalFunc::ShowGetItemPz(40001, 2);
  GlobalFunc::ShowResumeCurrencyBuZuPz(3);
  // Five toasts need four gaps, 0.4 s, and after 0.6 s the first is still inside its 1.8 s.
  h.Run(0.6);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"got cur1+" + GlobalFunc::FormatNum(mpz_class("123456789")),
                                               "got cur1+123456789", "item <color=#ffffff>it40001</color>",
                                               "item <color=#ffffff>it40001</color>*2", "cur3 is short"}));
}

// A name lookup that composes a text of its own (a duration, a number in the number font)
// while the toast's text is half built leaves the toast whole.
TEST_F(Tips, ANameLookupThatBuildsTextLeavesTheToastWhole) {
  CoreHooks::GetLang1.Install([](const std::string& k) -> std::string {
    if (k == "get_currency_pz") return "got {0}+{1}";
    if (k == "buzu_desc") return "{0} is short";
    if (k == "get_item_pz") return "item {0}";
    if (k == "time_format") return "{0}h{1}m";
    return k;
  });
  GameHooks::GetCurrencyName.Install([](int id) {
    // 3660 s is one hour and one minute; the minutes come out in two digits, hence 1h01m.
    return "cur" + std::to_string(id) + "(" + TimeTool::GetFormatTime(3660) + ")";
  });
  GameHooks::GetCurrencyColorName.Install([](int id) { return GlobalFunc::GetNumberBitFontText(id, false); });
  GlobalFunc::ShowGetCurrencyPz(1, mpz_class(5), false);
  GlobalFunc::ShowResumeCurrencyBuZuPz(2);
  GlobalFunc::ShowGetItemPz(7, 3);
  h.Run(0.6);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"got cur1(1h01m)+5", "cur2(1h01m) is short",
                                               "item <sprite=\"Number\" name=\"7\">*3"}));
}

// Objects anywhere in the world with this name.
int CountNamed(const testing_support::Harness& h, const std::string& name) {
  // std::function gives the lambda a name it can call itself by, for the walk down the tree.
  // Inactive objects count, those marked for destruction do not.
  std::function<int(const GameObject*)> count = [&](const GameObject* g) {
    int n = g->name() == name && !g->IsDestroyPending();
    for (int i = 0; i < g->childCount(); ++i) n += count(g->GetChild(i));
    return n;
  };
  int n = 0;
  for (auto& root : const_cast<testing_support::Harness&>(h).world().roots()) n += count(root.get());
  return n;
}

TEST_F(Tips, OutsideTheMainSceneMessagesAreDropped) {
  // Every hand-over to a widget is counted; none may happen outside the main scene.
  struct CountingHooks {
    // Member initialisers run before the constructor body, so the hooks in force are saved before
    // they are replaced. decay_t makes each a copy of its own, even where Current returns a
    // reference.
    std::decay_t<decltype(WidgetHooks::InserTip.Current())> inserTip = WidgetHooks::InserTip.Current();
    std::decay_t<decltype(WidgetHooks::InserShow.Current())> inserShow = WidgetHooks::InserShow.Current();
    std::decay_t<decltype(WidgetHooks::ResetPiaoziText.Current())> resetPiaozi = WidgetHooks::ResetPiaoziText.Current();
    int handedOver = 0;
    CountingHooks() {
      // Each wrapper counts and then passes on, so the widgets work as before.
      WidgetHooks::InserTip.Install([this](GameObject* w, const std::string& t) {
        ++handedOver;
        inserTip(w, t);
      });
      WidgetHooks::InserShow.Install([this](GameObject* m, const PMDShowData& d) {
        ++handedOver;
        return inserShow(m, d);
      });
      WidgetHooks::ResetPiaoziText.Install([this](GameObject* p, const std::string& t) {
        ++handedOver;
        resetPiaozi(p, t);
      });
    }
    ~CountingHooks() {
      // The wrappers hold this object's address, so they must be gone when it is, also when an
      // ASSERT leaves the test early.
      WidgetHooks::InserTip.Install(inserTip);
      WidgetHooks::InserShow.Install(inserShow);
      WidgetHooks::ResetPiaoziText.Install(resetPiaozi);
    }
  } counting;
  const int& handedOver = counting.handedOver;

  // The loading screen has an interface root but none of the widgets.
  engine::SceneManager::LoadSceneNow("Scenes/EnterScene.scene");
  h.Step();
  // Both preconditions matter: with a Canvas but no toast widget, the messages are dropped for
  // lack of the widget and not of an interface.
  ASSERT_NE(GameObject::Find("Canvas"), nullptr);
  ASSERT_EQ(GameObject::Find("Canvas/UIMorePiaoZiAddin"), nullptr);
  GlobalFunc::MorePiaoZi("lost");
  GlobalFunc::Paomadeng(PMDShowData("lost"));
  GlobalFunc::Piaozi("lost", {});
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiInstance(), nullptr);
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiReleaseTip(), 0);
  h.Step(kFrame, 3);
  EXPECT_EQ(handedOver, 0);
  EXPECT_EQ(CountNamed(h, "Piaozi"), 0);  // no floating text was made

  // Nothing was kept for later either: back in the main scene the widgets are idle.
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/TestMainUi.scene");
  h.Step(kFrame, 2);
  h.Run(0.5);
  stack = GameObject::Find("Canvas/UIMorePiaoZiAddin/Stack");
  ASSERT_NE(stack, nullptr);
  EXPECT_TRUE(Cards().empty());
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiReleaseTip(), 0);
  GameObject* marquee = GameObject::Find("Canvas/PaomadengPanel")->FindChild("Paomadeng");
  EXPECT_FALSE(marquee->activeSelf());
  EXPECT_EQ(CountNamed(h, "Piaozi"), 0);
  EXPECT_EQ(handedOver, 0);
}

TEST_F(Tips, MarqueeEntriesScrollOneAfterAnother) {
  GameObject* marquee = GameObject::Find("Canvas/PaomadengPanel")->FindChild("Paomadeng");
  auto* m = marquee->GetComponent<UIPaomadengAddin>();
  GlobalFunc::Paomadeng(PMDShowData("first"));
  GlobalFunc::Paomadeng(PMDShowData("second"));
  EXPECT_TRUE(marquee->activeSelf());
  EXPECT_EQ(h.Text(marquee->Path() + "/Text"), "first");
  ASSERT_EQ(m->_showList.size(), 1u);
  const float startX = m->show->rectTransform()->anchoredPosition.x;
  // The width is 1000 - 400 = 600, so the text starts at 300 + 100 = 400.
  EXPECT_FLOAT_EQ(startX, (1000 - 400) * 0.5f + 100);
  h.Run(6);
  EXPECT_LT(m->show->rectTransform()->anchoredPosition.x, startX);
  // 12.2 s in total is just past the 12 s one entry takes, so the second has started; another 12.2
  // s empties the marquee.
  h.Run(6.2);
  EXPECT_EQ(h.Text(marquee->Path() + "/Text"), "second");
  EXPECT_TRUE(m->_showList.empty());
  h.Run(12.2);
  EXPECT_FALSE(marquee->activeSelf());
  EXPECT_FALSE(m->isRun);
}

TEST_F(Tips, AMarqueeEntryStartsHiddenRightOfTheStripAndCrossesItInTwelveSeconds) {
  GameObject* marquee = GameObject::Find("Canvas/PaomadengPanel")->FindChild("Paomadeng");
  auto* m = marquee->GetComponent<UIPaomadengAddin>();
  GlobalFunc::Paomadeng(PMDShowData("江湖传闻"));
  engine::RectTransform* text = m->show->rectTransform();
  const float fWidth = 1000 - 400;
  EXPECT_FLOAT_EQ(m->fWidth, fWidth);
  EXPECT_FLOAT_EQ(text->anchoredPosition.x, fWidth * 0.5f + 100);
  EXPECT_FLOAT_EQ(m->show->color.a, 0);
  const float w = text->rect().width;
  h.Run(0.03);
  // The text stays transparent for the first frames: still 0 at 0.03 s, full at 0.07 s.
  EXPECT_FLOAT_EQ(m->show->color.a, 0);
  h.Run(0.04);
  EXPECT_FLOAT_EQ(m->show->color.a, 1);
  h.Run(12.0);
  // From 400 to -600 - w is a way of 1000 + w in 12 s, so a longer text scrolls faster.
  EXPECT_NEAR(text->anchoredPosition.x, -fWidth - w, 1e-3);
  h.Step();
  EXPECT_FALSE(marquee->activeSelf());
}

// While the time scale is 0 no card fades, the gap does not pass and the marquee stands.
TEST_F(Tips, AtTimeScaleZeroNothingMoves) {
  GameObject* marquee = GameObject::Find("Canvas/PaomadengPanel")->FindChild("Paomadeng");
  auto* m = marquee->GetComponent<UIPaomadengAddin>();
  GlobalFunc::MorePiaoZi("a");
  GlobalFunc::MorePiaoZi("b");
  GlobalFunc::Paomadeng(PMDShowData("line"));
  h.Run(0.5);
  const float x = m->show->rectTransform()->anchoredPosition.x;
  auto* group = stack->GetChild(0)->GetComponent<engine::CanvasGroup>();
  const float alpha = group->alpha;
  engine::Time::SetTimeScale(0);
  // 3 s would be beyond a card's 1.8 s life if the pause did not hold it.
  h.Run(3);
  EXPECT_FLOAT_EQ(group->alpha, alpha);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"a", "b"}));
  EXPECT_FLOAT_EQ(m->show->rectTransform()->anchoredPosition.x, x);
  // The widget is idle again, so "c" shows at once; "d" waits for a gap that does not pass.
  GlobalFunc::MorePiaoZi("c");
  GlobalFunc::MorePiaoZi("d");
  h.Run(1);
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiReleaseTip(), 1);
  engine::Time::SetTimeScale(1);
  h.Run(0.15);
  EXPECT_EQ(GlobalFunc::GetMorePiaoZiReleaseTip(), 0);
}

TEST_F(Tips, AFloatingTextParksItselfInItsPool) {
  GlobalFunc::Piaozi("+3", {});
  h.Step();
  GameObject* root = GameObject::Find("Canvas/RootPanel/FightUI/PiaoZiRoot");
  ASSERT_EQ(root->childCount(), 1);
  GameObject* obj = root->GetChild(0);
  // Called by hand long before the animation would end; the object must park itself just the same.
  obj->GetComponent<UIPiaoziAddin>()->DeleteMy();
  EXPECT_FALSE(obj->activeSelf());
  EXPECT_EQ(obj->parent(), EntityPoolMgr::Instance->gameObject());
  EXPECT_EQ(EntityPoolMgr::Instance->allPool["piaoZi"].list.size(), 1u);
}

// The three kinds of the multi-kind toast, 0.1 s apart; every card is gone after its fade.
TEST_F(Tips, TheMultiKindToastShowsItsThreeKindsAndRemovesFadedCards) {
  auto* multi = GameObject::Find("Canvas/UIMultiPiaoZiAddin")->GetComponent<UIMultiPiaoZiAddin>();
  GameObject* cards = GameObject::Find("Canvas/UIMultiPiaoZiAddin/Stack");
  // The kinds use their fields differently: the icon kind brings its own card, StrCurrency adds
  // the amount as a coloured +500, and Str shows the text without its 7.
  multi->InserTip({EMultiPiaoZiShowType::FontIconCurrency, "silver", "9"});
  multi->InserTip({EMultiPiaoZiShowType::StrCurrency, "银两", "500"});
  multi->InserTip({EMultiPiaoZiShowType::Str, "plain", "7"});
  EXPECT_EQ(cards->childCount(), 1);
  EXPECT_EQ(multi->tipQue.size(), 2u);
  h.Run(0.25);
  ASSERT_EQ(cards->childCount(), 3);
  EXPECT_EQ(cards->GetChild(0)->name(), "IconCard");
  EXPECT_EQ(cards->GetChild(1)->GetComponentInChildren<engine::Text>(true)->text(), "银两<#FFE52C>+500</color>");
  EXPECT_EQ(cards->GetChild(2)->GetComponentInChildren<engine::Text>(true)->text(), "plain");
  // Now at 3.05 s: the first card's 3 s are over, while the others came about 0.1 and 0.2 s later.
  // At 3.35 s they are gone too.
  h.Run(2.8);
  EXPECT_EQ(cards->childCount(), 2);  // the first card faded out after 3 s and is gone
  h.Run(0.3);
  EXPECT_EQ(cards->childCount(), 0);
  EXPECT_FALSE(multi->isRun);
}

}  // namespace
