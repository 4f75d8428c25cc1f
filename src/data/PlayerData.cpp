/*
 * Builds, holds and replaces the one registry of data modules and runs the passes that touch them
 * together. A build calls the factories in list order, loads each module and files it under its
 * id. CtorLastCheck has to follow a build: it sets isAllReady, which TimeSToCall waits for, and
 * ends with the first day check. ClearData and Restart reset modules in place, while ResetAllInit
 * swaps the whole registry and destroys the old modules.
 */
#include "data/PlayerData.h"

#include <algorithm>

#include "core/PlatformMgr.h"
#include "data/AdsCntBuy.h"
#include "data/AdsFinishData.h"
#include "data/Bag.h"
#include "data/Cebianlan.h"
#include "data/ChongZhi.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/DataSync.h"
#include "data/DuiJue.h"
#include "data/Equipment.h"
#include "data/Fangshi.h"
#include "data/Feel.h"
#include "data/Guid.h"
#include "data/Level.h"
#include "data/LingLongTa.h"
#include "data/LoginTime.h"
#include "data/Mission.h"
#include "data/OfflineReward.h"
#include "data/Pay.h"
#include "data/PlayerRank.h"
#include "data/Qitiandenglu.h"
#include "data/Setup.h"
#include "data/Share.h"
#include "data/ShiLi.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/Tianjiazhuomian.h"
#include "data/WuLinDaHui.h"
#include "data/WuXue.h"
#include "data/Xianzhi.h"
#include "data/YaoQingReward.h"
#include "data/YuQi.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"

namespace {
// The local static is constructed on the first call, so it is ready whenever it is asked for.
// Returning a reference lets callers fill, replace or empty the pointer itself.
std::unique_ptr<PlayerData>& Slot() {
  static std::unique_ptr<PlayerData> instance;
  return instance;
}
// An empty list stands for the game's own modules. It is read only when a registry is built, so a
// change leaves an existing registry as it is.
std::vector<PlayerData::ModuleFactory>& ModuleList() {
  static std::vector<PlayerData::ModuleFactory> list;
  return list;
}

template <typename T>
PlayerData::ModuleFactory Make() {
  return [] { return std::unique_ptr<BassData>(std::make_unique<T>()); };
}
}  // namespace

std::vector<PlayerData::ModuleFactory> PlayerData::GameModules() {
  // The registration order: every pass over all modules runs in it.
  return {Make<Currency>(),      Make<Setup>(),        Make<Level>(),         Make<WuXue>(),
          Make<YuQi>(),          Make<AdsFinishData>(), Make<Xianzhi>(),      Make<Bag>(),
          Make<Equipment>(),     Make<Shop>(),         Make<OfflineReward>(), Make<Mission>(),
          Make<Fangshi>(),       Make<ZhenWuDian>(),   Make<Pay>(),           Make<Guid>(),
          Make<SystemOpen>(),    Make<Qitiandenglu>(), Make<PlayerRank>(),    Make<DataSync>(),
          Make<DuiJue>(),        Make<Cebianlan>(),    Make<YaoQingReward>(), Make<Talent>(),
          Make<ShiLi>(),         Make<Feel>(),         Make<Tianjiazhuomian>(), Make<ZJShiLian>(),
          Make<WuLinDaHui>(),    Make<LingLongTa>(),   Make<TeQuan>(),        Make<ChongZhi>(),
          Make<LoginTime>(),
          // Two modules the widgets count in; after the others, so the order of the rest stays.
          Make<AdsCntBuy>(),     Make<Share>()};
}

PlayerData& PlayerData::Instance() {
  auto& s = Slot();
  if (!s) {
    const auto& list = ModuleList();
    // The constructor is private, so std::make_unique could not call it.
    s.reset(new PlayerData(list.empty() ? GameModules() : list));
  }
  return *s;
}

bool PlayerData::HasInstance() { return Slot() != nullptr; }

PlayerData& PlayerData::ResetAllInit() {
  // Built aside first: a registry that fails to build leaves the old one in place.
  const auto& list = ModuleList();
  // During this build Instance() still answers with the old registry, if there is one. The new one
  // starts with isAllReady false and needs its own CtorLastCheck.
  std::unique_ptr<PlayerData> fresh(new PlayerData(list.empty() ? GameModules() : list));
  Slot() = std::move(fresh);
  return *Slot();
}

void PlayerData::ResetInstance() { Slot().reset(); }

void PlayerData::UseModules(std::vector<ModuleFactory> modules) { ModuleList() = std::move(modules); }

PlayerData::PlayerData(const std::vector<ModuleFactory>& modules) {
  for (const auto& make : modules) {
    std::unique_ptr<BassData> module = make();
    // Slot() does not hold this registry yet: a Load that went through Instance() would reach the
    // old registry or start another build. Work between modules belongs in CtorLastCheck.
    module->Load();
    AddData(std::move(module));
  }
}

PlayerData::~PlayerData() = default;

void PlayerData::AddData(std::unique_ptr<BassData> data) {
  DataEnum id = data->GetId();
  if (_dataDis.count(id)) throw std::logic_error("Two data modules with the id \"" + DataEnumName(id) + "\"");
  // The plain pointer is taken before the move and stays valid, because moving a unique_ptr does
  // not move the module it owns.
  _dataDis[id] = data.get();
  modules_.push_back(std::move(data));
}

BassData& PlayerData::GetDataForId(DataEnum dataEnum) {
  // operator[] would insert a null entry for an unknown id; find leaves the map unchanged.
  auto it = _dataDis.find(dataEnum);
  if (it == _dataDis.end()) throw DataNotFoundError("No data module under \"" + DataEnumName(dataEnum) + "\"");
  return *it->second;
}

Currency& PlayerData::GetCurrency() { return GetDataForId<Currency>(DataEnum::Currency); }

void PlayerData::FinishiXianzhi(XianZhiEnum id, int amount) {
  GetDataForId<Xianzhi>(DataEnum::Xianzhi).FinishValue(id, amount);
}

// LoginTime, Currency and Talent are checked ahead of the registration order, so the checks of the
// other modules run after theirs.
void PlayerData::CtorLastCheck() {
  GetDataForId(DataEnum::LoginTime).CtorLastCheck();
  GetDataForId(DataEnum::Currency).CtorLastCheck();
  GetDataForId(DataEnum::Talent).CtorLastCheck();
  // Talent runs a second time in its own place; its check only rebuilds a lookup map.
  for (const auto& m : modules_) {
    DataEnum id = m->GetId();
    if (id == DataEnum::Currency || id == DataEnum::LoginTime) continue;
    m->CtorLastCheck();
  }
  // Set before the day check, so a NextDay that it triggers already finds the registry ready.
  isAllReady = true;
  CheckNextDay();
}

void PlayerData::CheckNextDay() {
  // LoginTime alone decides whether the day changed; one yes gives each module a single NextDay.
  if (!GetDataForId<LoginTime>(DataEnum::LoginTime).CheckNextDay()) return;
  for (const auto& m : modules_) m->NextDay();
}

void PlayerData::TimeSToCall() {
  // A tick that comes before CtorLastCheck is dropped, so no award or upgrade runs on modules
  // still unchecked.
  if (!isAllReady) return;
  GetDataForId<Fangshi>(DataEnum::Fangshi).GetAwardFromTime();
  GetDataForId<WuXue>(DataEnum::WuXue).CheckUpgradeDirty();
}

void PlayerData::ClearData() {
  for (const auto& m : modules_) m->ClearData();
  DataHooks::GuidMgrClear();
  PlatformMgr::Instance().SaveDataNow("EnterCnt", "", true);
}

bool PlayerData::IsRestartFiltered(DataEnum id) const {
  return std::find(restartFilters.begin(), restartFilters.end(), id) != restartFilters.end();
}

// The modules in restartFilters are cleared first; the five with a Restart of their own then
// decide themselves what they keep. Others, such as Setup and Pay, are not called here.
void PlayerData::Restart() {
  for (const auto& m : modules_)
    if (IsRestartFiltered(m->GetId())) m->ClearData();
  DataHooks::ClearMission();
  GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).Restart();
  GetDataForId<Currency>(DataEnum::Currency).Restart();
  GetDataForId<Level>(DataEnum::Level).Restart();
  GetDataForId<Talent>(DataEnum::Talent).Restart();
  GetDataForId<Equipment>(DataEnum::Equipment).Restart();
  PlatformMgr& mgr = PlatformMgr::Instance();
  mgr.SaveDataNow("EnterCnt", "", true);
  mgr.SaveCloudCacahe(false);
  // The local reset above is done whether or not the platform is ready; only the cloud reset
  // depends on it.
  if (mgr.IsReady()) mgr.ResetCloudData();
}
