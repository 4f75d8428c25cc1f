/*
 * Forwards the table readers' questions about the player to installed functions. Each question
 * fetches the one shared hook set, tests its own member, and calls it or falls back to a default.
 * Colour names and the shared text buffer skip the hook set and go to GlobalFunc.
 */
#include "config/ConfigHooks.h"

#include "core/GlobalFunc.h"

// Built on the first call, so code that runs during static initialisation can already use it.
ConfigHooks& GetConfigHooks() {
  static ConfigHooks hooks;
  return hooks;
}

void ResetConfigHooks() { GetConfigHooks() = ConfigHooks{}; }

namespace config_hooks {
int BagLv() {
  auto& h = GetConfigHooks().bagLv;
  return h ? h() : 1;  // a fresh bag
}
std::vector<int> ItemIdsWithType(EBagItemType type) {
  auto& h = GetConfigHooks().itemIdsWithType;
  return h ? h(type) : std::vector<int>{};
}
int64_t ItemValue(int itemId) {
  auto& h = GetConfigHooks().itemValue;
  return h ? h(itemId) : 0;
}
void SubItemValue(int itemId, int sub, bool isSave) {
  if (auto& h = GetConfigHooks().subItemValue) h(itemId, sub, isSave);
}
bool ContainShenQiEffect(EShenQiEffectType type) {
  auto& h = GetConfigHooks().containShenQiEffect;
  return h ? h(type) : false;
}
int XianzhiValue(XianZhiEnum id) {
  auto& h = GetConfigHooks().xianzhiValue;
  return h ? h(id) : 0;
}
std::vector<int> CurTalents() {
  auto& h = GetConfigHooks().curTalents;
  return h ? h() : std::vector<int>{};
}
// The global helper set lives in the layer below, so these two go to it directly.
std::string ColorName(const std::string& text, EQuality quality, bool isChangeWhite) {
  return GlobalFunc::GetColorName(text, quality, isChangeWhite);
}
// Hands out the buffer itself, so text written through it is seen by its other users.
std::string& SharedTextBuilder() { return GlobalFunc::sb; }
}  // namespace config_hooks
