/*
 * Gives testers one handler per button, each acting directly on the player's data modules, the
 * running fight or the platform layer. Handlers that change something on screen follow the data
 * change with a refresh: a bus event, a panel hook or a new background. Those that replace the
 * whole save state end by loading the boot scene, so that the game starts again from the new data.
 * The panel decides in Start whether it is shown at all.
 */
#include "ui/GM.h"

#include "battle/FightBGMgr.h"
#include "battle/FightMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/SDKBass.h"
#include "core/TimeTool.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "data/Shop.h"
#include "data/Talent.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "ui/DeveloperInput.h"
#include "ui/PanelHooks.h"

// The quoted names are what the template binds to, so they have to stay as they are even if a C++
// member is renamed.
REGISTER_COMPONENT(GM, engine::Component) {
  type.Field("root", &GM::root);
  type.Field("wuXueLevel", &GM::wuXueLevel);
  type.Field("isUIShow", &GM::isUIShow);
  type.Field("index", &GM::index);
  type.Method("ClearData", &GM::ClearData);
  type.Method("AddCurrency", &GM::AddCurrency);
  type.Method("UpgradeCurSelctWuXue", &GM::UpgradeCurSelctWuXue);
  type.Method("OpenAttributeDebugPanel", &GM::OpenAttributeDebugPanel);
  type.Method("NextMission", &GM::NextMission);
  type.Method("LeanAllWuxue", &GM::LeanAllWuxue);
  type.Method("LogGameTime", &GM::LogGameTime);
  type.Method("OpenZhenWuDian", &GM::OpenZhenWuDian);
  type.Method("NextLevel", &GM::NextLevel);
  type.Method("AddJianYi", &GM::AddJianYi);
  type.Method("MoniResetDay", &GM::MoniResetDay);
  type.Method("SubTalent", &GM::SubTalent);
  type.Method("SwitchRealRank", &GM::SwitchRealRank);
  type.Method("SwitchNoTrueRank", &GM::SwitchNoTrueRank);
  type.Method("Add10Rank", &GM::Add10Rank);
  type.Method("SetEmptyIdShop", &GM::SetEmptyIdShop);
  type.Method("ResetBagLv", &GM::ResetBagLv);
  type.Method("NextBG", &GM::NextBG);
  type.Method("ResetBG", &GM::ResetBG);
  type.Method("SwitchID1", &GM::SwitchID1);
  type.Method("SwitchID2", &GM::SwitchID2);
}

namespace {
// Type and id are given separately, so each caller has to pair them itself.
template <typename T>
T& Module(DataEnum id) {
  return PlayerData::GetDataForId<T>(id);
}

// A missing panel manager costs only a warning, so a button pressed too early does no harm to the
// scene.
void Open(const std::string& name) {
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
    panels->OpenPanel(name, nullptr);
  else
    engine::Log::Warning("GM: no panel manager; \"" + name + "\" stays closed");
}

void LoadBootScene() { engine::SceneManager::LoadScene("EnterScene"); }
}  // namespace

void GM::Start() { gameObject()->SetActive(PlatformMgr::Instance().IsGM()); }

void GM::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::G)) engine::GameObject::Destroy(gameObject());
}

void GM::ClearData() {
  // Cleared before the scene loads, so that the boot scene finds the empty data.
  PlayerData::Instance().ClearData();
  LoadBootScene();
}

void GM::AddCurrency() { PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(100000000), true); }

// Raises the art selected in the open art panel to the typed level. It does nothing when the panel
// is not in the scene, the input is empty or the text is no number, and it never lowers a level.
void GM::UpgradeCurSelctWuXue() {
  engine::GameObject* page = engine::GameObject::Find(kWuXuePanelPath);
  if (!page) return;
  // The hook reads the selection from the page object; 0 means that no art is selected.
  const int id = PanelHooks::GetWuXuePanelSelected(page);
  if (id == 0) {
    engine::Log::Warning("当前选择的武学为空");
    return;
  }
  const std::string typed = wuXueLevel ? wuXueLevel->text() : std::string();
  if (typed.empty()) return;
  std::optional<int32_t> target = developer_input::ParseInt(typed, "wuXueLevel");
  if (!target) return;
  WuXue& arts = Module<WuXue>(DataEnum::WuXue);
  // A tester's tool: the art's level cap is not applied.
  if (arts.GetWuXueLevel(id) >= *target) return;
  // One Upgrade call at a time: from level 3 with target 6, three calls that each add one level
  // end the loop.
  while (arts.GetWuXueLevel(id) < *target) {
    const int32_t before = arts.GetWuXueLevel(id);
    arts.Upgrade(id, false);
    // Without this check an Upgrade that changes nothing would keep the loop running for ever.
    if (arts.GetWuXueLevel(id) <= before) break;  // an art the hero has not learned does not rise
  }
  // Refreshed once after the last level, not after each one.
  PanelHooks::RefreshWuXuePanel(page, false);
}

void GM::OpenAttributeDebugPanel() { Open("GMAttributePanel"); }

void GM::NextMission() {
  Module<Mission>(DataEnum::Mission).NextMission();
  // The mission display is filled again by hand, after the module has moved on.
  PanelHooks::FillMission();
}

void GM::LeanAllWuxue() {}

void GM::LogGameTime() {
  // Logged as an error although nothing failed; the line is plain information.
  engine::Log::Error(TimeTool::numToTimeWithTotalHour(Module<ZhenWuDian>(DataEnum::ZhenWuDian).GetGameTime()));
}

void GM::OpenZhenWuDian() { Open("UIZhenWuDianPanel"); }

void GM::NextLevel() {
  // Asked first, so that a player who has passed everything gets the toast and the fight is left
  // alone.
  if (Module<Level>(DataEnum::Level).IsPassLv()) {
    GlobalFunc::MorePiaoZi("已经通关了");
    return;
  }
  if (FightMgr* fight = FightMgr::Instance.get())
    fight->GM_NextLevel();
  else
    engine::Log::Warning("GM: no fight to advance");
}

void GM::AddJianYi() {
  Module<Bag>(DataEnum::Bag).GM_AddJianYi(1000000);
  // Raised after the grant, so that listeners read the new value.
  EventManager::Instance().EventTrigger(CV_EventType::FlushAttribute);
}

void GM::MoniResetDay() {
  // The registry is rebuilt from the stored documents: the ones still waiting in the save
  // cache are written first, or the rebuild would read older ones.
  PlatformMgr::Instance().FlushSaveCache();
  PlayerData::ResetAllInit().CtorLastCheck();
  LoadBootScene();
}

void GM::SubTalent() { Module<Talent>(DataEnum::Talent).RemoveTalent(); }

void GM::SwitchRealRank() { PlatformMgr::Instance()._CurSDKBass->SetRankType(SDKBass::RankType::BI); }

void GM::SwitchNoTrueRank() { PlatformMgr::Instance()._CurSDKBass->SetRankType(SDKBass::RankType::NoTrue); }

void GM::Add10Rank() {
  // The step is 100 places, as the toast says.
  Module<PlayerRank>(DataEnum::PlayerRank).GM_PromoteTempRank(100);
  GlobalFunc::MorePiaoZi("当前我的排名前进100名");
}

void GM::SetEmptyIdShop() { Module<Shop>(DataEnum::Shop).GM_AddEmptyId(); }

void GM::ResetBagLv() { Module<Bag>(DataEnum::Bag).GM_ResetBagLv(); }

// Outside the fight scene, or without the background component, this does nothing. The callers
// still save their change of the level data.
void GM::ApplyLevelBG() {
  engine::GameObject* scene = engine::GameObject::Find(kFightBGPath);
  if (FightBGMgr* bg = scene ? scene->GetComponent<FightBGMgr>() : nullptr) bg->SetLevelBG();
}

void GM::NextBG() {
  Level& level = Module<Level>(DataEnum::Level);
  // SetLevelBG is given no id, so the level data has to change before the background is applied.
  level.NextFightBGId();
  ApplyLevelBG();
  level.Save();
}

void GM::ResetBG() {
  Level& level = Module<Level>(DataEnum::Level);
  level.ResetBGId();
  ApplyLevelBG();
  level.Save();
}

void GM::SwitchID1() { GlobalFunc::MorePiaoZi("Switch ID 1 Success"); }

void GM::SwitchID2() { GlobalFunc::MorePiaoZi("Switch ID 2 Success"); }
