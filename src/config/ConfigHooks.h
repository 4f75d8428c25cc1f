#pragma once
// What the table readers ask of the layers above them: a few figures of the player's state,
// which the data modules install from their registration function. Until then each hook
// answers as a player who holds nothing would, so the readers work (and can be tested) on
// their own.
#include <cstdint>
#include <vector>

#include "config/ConfigEnums.h"
#include "engine/core/Hook.h"

struct ConfigHooks {
  // Bag.GetBagLv(): a fresh bag.
  static inline engine::Hook<int()> BagLv{[] { return 1; }};
  // Currency.GetItemsWithType(type): the configuration id of every piece of that kind, one entry
  // per piece in the module's order; empty when the player holds none.
  static inline engine::Hook<std::vector<int>(EBagItemType)> ItemIdsWithType{[](EBagItemType) { return std::vector<int>{}; }};
  // Currency.GetValue(itemId): pieces held of an item, or the amount of a currency.
  static inline engine::Hook<int64_t(int)> ItemValue{[](int) { return int64_t{0}; }};
  // Currency.SubValue(itemId, sub, isSave)
  static inline engine::Hook<void(int, int, bool)> SubItemValue{[](int, int, bool) {}};
  // ZhenWuDian.ContainEffectTypeShenQi(effectType)
  static inline engine::Hook<bool(EShenQiEffectType)> ContainShenQiEffect{[](EShenQiEffectType) { return false; }};
  // Xianzhi.GetXianzhiValue(id): the condition counter's current value.
  static inline engine::Hook<int(XianZhiEnum)> XianzhiValue{[](XianZhiEnum) { return 0; }};
  // Talent.GetCurTalent(): the talents held, in draw order.
  static inline engine::Hook<std::vector<int>()> CurTalents{[] { return std::vector<int>{}; }};

  // Every hook back to its default.
  static void Reset() {
    BagLv.Reset();
    ItemIdsWithType.Reset();
    ItemValue.Reset();
    SubItemValue.Reset();
    ContainShenQiEffect.Reset();
    XianzhiValue.Reset();
    CurTalents.Reset();
  }
};
