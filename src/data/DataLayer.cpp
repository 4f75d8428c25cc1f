#include "data/DataLayer.h"

#include "config/AttributeHelper.h"
#include "config/ConfigHooks.h"
#include "config/HelperMgr.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "core/TimeTool.h"
#include "data/AttributeTotals.h"
#include "data/Bag.h"
#include "data/BonusOperations.h"
#include "data/Currency.h"
#include "data/CurrencyOperations.h"
#include "data/EquipOperations.h"
#include "data/DataAutomation.h"
#include "data/DayOperations.h"
#include "data/DuelOperations.h"
#include "data/DataHooks.h"
#include "data/LevelShopOperations.h"
#include "data/LoginTime.h"
#include "data/PlayerData.h"
#include "data/RankOperations.h"
#include "data/Setup.h"
#include "data/Shop.h"
#include "data/StallOperations.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/WuXueOperations.h"
#include "data/Xianzhi.h"
#include "data/YuQi.h"
#include "data/ZhenWuDian.h"
#include "engine/host/Runtime.h"
#include "engine/platform/Device.h"
#include "engine/reflect/Layers.h"

namespace {
// The settings switches as a fresh game has them until the registry exists.
bool SetupSwitch(bool (Setup::*get)() const) {
  if (!PlayerData::HasInstance()) return true;
  return (PlayerData::GetDataForId<Setup>(DataEnum::Setup).*get)();
}

void ResetDataLayer() {
  PlayerData::ResetInstance();
  PlayerData::UseModules({});
  DataHooks::Reset();
  data_automation::ResetClock();
}

// A scripted run can start the game clock at a fixed time (setting "automation.clock").
void StartData(engine::Runtime& rt) {
  std::string start = rt.settings().GetString("automation.clock");
  if (!start.empty()) {
    DateTime clock = TimeTool::TimeParse(start);
    // The device reads the same instant, so a platform layer that starts its clock from the
    // device (the channel's server clock) starts where the game clock does.
    engine::Device::SetTestClockNow(TimeTool::DateTimeToTimestamp(clock) * 1000);
    data_automation::StartClock(clock);
  }
}
}  // namespace

void RegisterDataLayer() {
  engine::Layers::Add({"data", &RegisterDataLayer, &ResetDataLayer, &StartData});

  // The first call builds the registry.
  GameHooks::PlayerDataCtorLastCheck.Install([] { PlayerData::Instance().CtorLastCheck(); });
  GameHooks::IsPlayerDataCreated.Install([] { return PlayerData::HasInstance(); });
  GameHooks::GetXingneng.Install([] {
    return PlayerData::HasInstance() ? PlayerData::GetDataForId<Setup>(DataEnum::Setup).GetXingneng() : 0;
  });
  // The attribute totals; a hero without a registry yet has none.
  GameHooks::GetAttributeValue.Install([](int attribute) -> int64_t {
    return PlayerData::HasInstance() ? AttributeTotals::GetAttributeValue(static_cast<EAttribute>(attribute)) : 0;
  });
  // The attribute change toasts name the attribute from the attribute table.
  GameHooks::GetAttributeName.Install([](int attribute) { return HelperMgr::Get<AttributeHelper>().GetName(attribute); });

  // The pop-up queue was emptied: features queued but not yet shown may be queued again.
  GameHooks::CheckAllSystemOpen.Install([] {
    if (!PlayerData::HasInstance()) return;
    SystemOpen& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
    open.ForgetQueuedClosed();
    open.CheckAllSystemOpen();
  });

  CoreHooks::ClearPlayerData.Install([] { PlayerData::Instance().ClearData(); });
  CoreHooks::TimeSToCall.Install([] {
    if (PlayerData::HasInstance()) PlayerData::Instance().TimeSToCall();
  });
  // The per-second updates in their order: shop, rebirth hall, automatic attack.
  CoreHooks::AddOnlineTime.Install([] {
    if (!PlayerData::HasInstance()) return;
    PlayerData::GetDataForId<Shop>(DataEnum::Shop).Update();
    PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).Update();
    PlayerData::GetDataForId<YuQi>(DataEnum::YuQi).Update();
  });
  CoreHooks::RefreshLastOnlineTime.Install([] {
    if (PlayerData::HasInstance()) PlayerData::GetDataForId<LoginTime>(DataEnum::LoginTime).RefreshLastOnlineTime();
  });
  CoreHooks::IsMuisc.Install([] { return SetupSwitch(&Setup::IsMuisc); });
  CoreHooks::IsSound.Install([] { return SetupSwitch(&Setup::IsSound); });
  CoreHooks::IsZhenping.Install([] { return SetupSwitch(&Setup::IsZhenping); });

  // The table readers ask for a few figures of the player; before the registry exists they
  // get the answers of a player who holds nothing.
  ConfigHooks::BagLv.Install([] { return PlayerData::HasInstance() ? PlayerData::GetDataForId<Bag>(DataEnum::Bag).GetBagLv() : 1; });
  ConfigHooks::ItemIdsWithType.Install([](EBagItemType type) {
    std::vector<int> ids;
    if (!PlayerData::HasInstance()) return ids;
    if (const auto* list = PlayerData::GetCurrency().GetItemsWithType(type))
      for (const auto& rec : *list) ids.push_back(rec->configId);
    return ids;
  });
  ConfigHooks::ItemValue.Install(
      [](int itemId) -> int64_t { return PlayerData::HasInstance() ? PlayerData::GetCurrency().GetValue(itemId) : 0; });
  ConfigHooks::SubItemValue.Install([](int itemId, int sub, bool isSave) {
    if (PlayerData::HasInstance()) PlayerData::GetCurrency().SubValue(itemId, sub, isSave);
  });
  ConfigHooks::ContainShenQiEffect.Install([](EShenQiEffectType type) {
    return PlayerData::HasInstance() &&
           PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).ContainEffectTypeShenQi(type);
  });
  ConfigHooks::XianzhiValue.Install([](XianZhiEnum id) {
    return PlayerData::HasInstance() ? PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(id) : 0;
  });
  ConfigHooks::CurTalents.Install([] {
    return PlayerData::HasInstance() ? PlayerData::GetDataForId<Talent>(DataEnum::Talent).GetCurTalent()
                                     : std::vector<int>{};
  });

  data_automation::Register();
  RegisterDayOperations();
  data_automation::RegisterCurrencyOperations();
  data_automation::RegisterWuXueOperations();
  data_automation::RegisterEquipOperations();
  RegisterBonusOperations();
  data_automation::RegisterLevelShopOperations();
  RegisterDuelOperations();
  data_automation::RegisterStallOperations();
  RegisterRankOperations();
}
