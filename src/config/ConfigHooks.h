#pragma once
// What the table readers ask of the layers above them: a few figures of the player's state,
// which the data modules install when they start, and two helpers of the global helper set.
// Until a hook is installed it answers as a player who holds nothing would, so the readers
// work (and can be tested) on their own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"

struct ConfigHooks {
  // Bag.GetBagLv()
  std::function<int()> bagLv;
  // Currency.GetItemsWithType(type): the configuration id of every piece of that kind, one entry
  // per piece in the module's order; empty when the player holds none.
  std::function<std::vector<int>(EBagItemType)> itemIdsWithType;
  // Currency.GetValue(itemId): pieces held of an item, or the amount of a currency.
  std::function<int64_t(int)> itemValue;
  // Currency.SubValue(itemId, sub, isSave)
  std::function<void(int, int, bool)> subItemValue;
  // ZhenWuDian.ContainEffectTypeShenQi(effectType)
  std::function<bool(EShenQiEffectType)> containShenQiEffect;
  // Xianzhi.GetXianzhiValue(id): the condition counter's current value.
  std::function<int(XianZhiEnum)> xianzhiValue;
  // Talent.GetCurTalent(): the talents held, in draw order.
  std::function<std::vector<int>()> curTalents;
};

// The installed hooks; a member left empty answers with its default.
ConfigHooks& GetConfigHooks();
// Every hook back to its default (tests).
void ResetConfigHooks();

// The calls the readers make, each falling back to the default of an empty hook.
namespace config_hooks {
int BagLv();
std::vector<int> ItemIdsWithType(EBagItemType type);
int64_t ItemValue(int itemId);
void SubItemValue(int itemId, int sub, bool isSave);
bool ContainShenQiEffect(EShenQiEffectType type);
int XianzhiValue(XianZhiEnum id);
std::vector<int> CurTalents();
std::string ColorName(const std::string& text, EQuality quality, bool isChangeWhite);
std::string& SharedTextBuilder();
}  // namespace config_hooks
