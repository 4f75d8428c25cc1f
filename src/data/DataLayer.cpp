#include "data/DataLayer.h"

#include "config/AttributeHelper.h"
#include "config/ConfigHooks.h"
#include "config/HelperMgr.h"
#include "core/CoreHooks.h"
#include "core/GameHooks.h"
#include "data/Bag.h"
#include "data/Currency.h"
#include "data/DataAutomation.h"
#include "data/LoginTime.h"
#include "data/PlayerData.h"
#include "data/Setup.h"
#include "data/Talent.h"
#include "data/Xianzhi.h"
#include "data/ZhenWuDian.h"

namespace {
// The settings switches as a fresh game has them until the registry exists.
bool SetupSwitch(bool (Setup::*get)() const) {
  if (!PlayerData::HasInstance()) return true;
  return (PlayerData::GetDataForId<Setup>(DataEnum::Setup).*get)();
}
}  // namespace

void RegisterDataLayer() {
  // The first call builds the registry.
  GameHooks::PlayerDataCtorLastCheck = [] { PlayerData::Instance().CtorLastCheck(); };
  GameHooks::IsPlayerDataCreated = [] { return PlayerData::HasInstance(); };
  GameHooks::GetXingneng = [] {
    return PlayerData::HasInstance() ? PlayerData::GetDataForId<Setup>(DataEnum::Setup).GetXingneng() : 0;
  };

  // The attribute change toasts name the attribute from the attribute table.
  GameHooks::GetAttributeName = [](int attribute) { return HelperMgr::Get<AttributeHelper>().GetName(attribute); };

  CoreHooks::ClearPlayerData = [] { PlayerData::Instance().ClearData(); };
  CoreHooks::TimeSToCall = [] {
    if (PlayerData::HasInstance()) PlayerData::Instance().TimeSToCall();
  };
  CoreHooks::RefreshLastOnlineTime = [] {
    if (PlayerData::HasInstance()) PlayerData::GetDataForId<LoginTime>(DataEnum::LoginTime).RefreshLastOnlineTime();
  };
  CoreHooks::IsMuisc = [] { return SetupSwitch(&Setup::IsMuisc); };
  CoreHooks::IsSound = [] { return SetupSwitch(&Setup::IsSound); };
  CoreHooks::IsZhenping = [] { return SetupSwitch(&Setup::IsZhenping); };

  // The table readers ask for a few figures of the player; before the registry exists they
  // get the answers of a player who holds nothing.
  ConfigHooks& cfg = GetConfigHooks();
  cfg.bagLv = [] { return PlayerData::HasInstance() ? PlayerData::GetDataForId<Bag>(DataEnum::Bag).GetBagLv() : 0; };
  cfg.itemIdsWithType = [](EBagItemType type) {
    std::vector<int> ids;
    if (!PlayerData::HasInstance()) return ids;
    if (const auto* list = PlayerData::GetCurrency().GetItemsWithType(type))
      for (const auto& rec : *list) ids.push_back(rec->configId);
    return ids;
  };
  cfg.itemValue = [](int itemId) -> int64_t {
    return PlayerData::HasInstance() ? PlayerData::GetCurrency().GetValue(itemId) : 0;
  };
  cfg.containShenQiEffect = [](EShenQiEffectType type) {
    return PlayerData::HasInstance() &&
           PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).ContainEffectTypeShenQi(type);
  };
  cfg.xianzhiValue = [](XianZhiEnum id) {
    return PlayerData::HasInstance() ? PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(id) : 0;
  };
  cfg.curTalents = [] {
    return PlayerData::HasInstance() ? PlayerData::GetDataForId<Talent>(DataEnum::Talent).GetCurTalent()
                                     : std::vector<int>{};
  };

  data_automation::Register();
}
