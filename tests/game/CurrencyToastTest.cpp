// The gain toasts of the currency rules in the shipped game, named from the shipped tables.
#include <gtest/gtest.h>

#include "config/HelperMgr.h"
#include "core/PlatformMgr.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

TEST(CurrencyToasts, ItemsUsedAtOnceNameTheirRewardNotItsId) {
  PlatformMgr::ResetInstance();
  HelperMgr::ResetInstance();
  {
    testing_support::Harness h;
    ASSERT_TRUE(h.Boot());
    h.Run(3.0);
    ASSERT_NE(engine::GameObject::Find("Canvas/UIMorePiaoZiAddin"), nullptr);
    Currency& c = PlayerData::GetCurrency();
    const int64_t silver = c.GetValue(1);
    EXPECT_EQ(c.AddValue(40020, 1, true), -1);  // a compensation box: 20000 silver
    EXPECT_EQ(c.AddValue(40301, 2, true), -1);  // reputation letters: 50 reputation each
    h.Run(0.5);
    std::vector<std::string> cards;
    engine::GameObject* stack = engine::GameObject::Find("Canvas/UIMorePiaoZiAddin/Stack");
    ASSERT_NE(stack, nullptr);
    for (int i = 0; i < stack->childCount(); ++i)
      if (stack->GetChild(i)->activeSelf()) cards.push_back(stack->GetChild(i)->GetComponentInChildren<engine::Text>(true)->text());
    // 50 of the reputation raise the shop's guest level to 1.
    EXPECT_EQ(cards, (std::vector<std::string>{"获得银两+2万", "获得声望+100", "贵宾等级提升至1级"}));
    EXPECT_EQ(c.GetValue(1), silver + 20000);
    EXPECT_EQ(c.GetValue(40020), 0);
    EXPECT_EQ(c.GetValue(2), 50);
  }
  HelperMgr::ResetInstance();
  PlatformMgr::ResetInstance();
}
