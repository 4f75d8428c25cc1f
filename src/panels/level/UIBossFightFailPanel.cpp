/*
 * Offers ways out of a lost boss fight. Start shows the shortcuts whose features are open. A
 * shortcut arrives as text, is parsed, switches the main tab, leaves the fight and destroys the
 * panel; the close control just leaves the fight. Both routes share one flag, so ExitBoss is
 * requested at most once.
 */
#include "panels/level/UIBossFightFailPanel.h"

#include <charconv>

#include "battle/FightMgr.h"
#include "config/ConfigEnums.h"
#include "core/EventManager.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UIBossFightFailPanel, engine::Component) {
  type.Field("WuXueItem", &UIBossFightFailPanel::WuXueItem);
  type.Field("ShopItem", &UIBossFightFailPanel::ShopItem);
  type.Field("BagItem", &UIBossFightFailPanel::BagItem);
  type.Method("SwitchMainTap", &UIBossFightFailPanel::SwitchMainTapText);
  type.Method("OnClose", &UIBossFightFailPanel::OnClose);
}

void UIBossFightFailPanel::Start() {
  const SystemOpen& features = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  const std::pair<engine::GameObject*, ESystemType> shortcuts[] = {
      {WuXueItem.get(), ESystemType::WuXue}, {ShopItem.get(), ESystemType::Shop}, {BagItem.get(), ESystemType::Bag}};
  for (auto [item, feature] : shortcuts)
    if (item) item->SetActive(features.IsOpen(feature));
}

void UIBossFightFailPanel::Leave() {
  if (left_) return;
  // Set before ExitBoss is called, so a control that fires again during that call finds the fight
  // already left.
  left_ = true;
  if (FightMgr* fight = FightMgr::Instance.get()) fight->ExitBoss();
}

void UIBossFightFailPanel::SwitchMainTap(int index) {
  if (left_) return;
  // A locked tab shows its locked text (the tab group's gate); the fight is left all the same.
  EventManager::Instance().EventTrigger(CV_EventType::SwitchMainTap, std::to_string(index), "", "");
  Leave();
  engine::GameObject::Destroy(gameObject());
}

void UIBossFightFailPanel::SwitchMainTapText(const std::string& index) {
  int value = 0;
  const char* end = index.data() + index.size();
  auto [ptr, ec] = std::from_chars(index.data(), end, value);
  // The whole text must be one number: "2" is accepted, while "2x" stops at the x and leaves ptr
  // short of the end. An empty text or a value too large for int is refused too, and the panel
  // stays open with the fight not left.
  if (index.empty() || ec != std::errc() || ptr != end) {
    engine::Log::Warningf("UIBossFightFailPanel: \"{}\" is no tab index", index);
    return;
  }
  SwitchMainTap(value);
}

void UIBossFightFailPanel::OnClose() { Leave(); }
