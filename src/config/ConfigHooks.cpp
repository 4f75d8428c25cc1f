#include "config/ConfigHooks.h"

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
std::string ColorName(const std::string& text, EQuality quality, bool isChangeWhite) {
  auto& h = GetConfigHooks().colorName;
  return h ? h(text, quality, isChangeWhite) : text;  // uncoloured until the helper set is there
}
std::string& SharedTextBuilder() {
  static std::string own;
  auto& h = GetConfigHooks().sharedTextBuilder;
  return h ? h() : own;
}
}  // namespace config_hooks
