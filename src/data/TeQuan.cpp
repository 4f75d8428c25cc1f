/*
 * Turns privilege experience into levels, and the current level into a map of bonuses that other
 * modules read through GetTeQuanAdd. The map is derived from teQuanLv and is not stored, so it is
 * rebuilt on a new document, after a load and after a rise. Package claims are kept apart from
 * this, as a list of level numbers that also drives the red dots.
 */
#include "data/TeQuan.h"

#include <algorithm>
#include <charconv>

#include "config/HelperMgr.h"
#include "config/TeQuanLvArgHelper.h"
#include "config/TeQuanLvExpHelper.h"
#include "config/TeQuanPackageHelper.h"
#include "config/TeQuanTypeHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/DataHooks.h"
#include "data/PlayerData.h"

std::string TeQuan::InitData() {
  _Data = TeQuanData{};
  RebuildTeQuan();
  return data_record::Write(_Data);
}

void TeQuan::RebuildTeQuan() {
  // Cleared first because a level replaces the previous one's privileges; a level with no row list
  // leaves the map empty.
  haveTeQuan.clear();
  const TeQuanLvArgHelper& args = HelperMgr::Get<TeQuanLvArgHelper>();
  if (const std::vector<int>* rows = args.GetTeQuanList(_Data.teQuanLv))
    for (int index : *rows) haveTeQuan[args.GetTeQuanTypeByIndex(index)] = args.GetTeQuanArgByIndex(index);
}

bool TeQuan::IsAlreadyGetPackage(int32_t lv) const {
  const auto& list = _Data.alreadyGetTeQuanList;
  return std::find(list.begin(), list.end(), lv) != list.end();
}

float TeQuan::GetTeQuanAdd(ETeQuanType type) const {
  auto it = haveTeQuan.find(type);
  if (it == haveTeQuan.end()) return 0;
  if (HelperMgr::Get<TeQuanTypeHelper>().GetValueType(type) == EValueType::FixedValue)
    return static_cast<float>(it->second);
  // A stored 25 is returned as 0.25.
  return static_cast<float>(it->second) * 0.01f;
}

int32_t TeQuan::GetCanRewardMaxLv() const {
  const int32_t lv = _Data.teQuanLv;
  // As many claims as levels means nothing is left to search for, and the level itself is
  // returned, as it is for level 0.
  if (static_cast<int64_t>(_Data.alreadyGetTeQuanList.size()) >= lv || lv <= 0) return lv;
  // At level 5 with 5 and 3 claimed, the search skips 5 and returns 4.
  for (int32_t l = lv; l >= 1; --l)
    if (!IsAlreadyGetPackage(l)) return l;
  return lv;
}

bool TeQuan::CheckRed(const std::string& type) {
  // Comparing counts is enough because GetPackageReward refuses a level already in the list: 2
  // claims at level 3 show the dot.
  if (type.empty()) return static_cast<int64_t>(_Data.alreadyGetTeQuanList.size()) < _Data.teQuanLv;
  int32_t lv = 0;
  auto r = std::from_chars(type.data(), type.data() + type.size(), lv);
  // A text that names no level has no package to show a dot for.
  if (r.ec != std::errc() || r.ptr != type.data() + type.size()) return false;
  return !IsAlreadyGetPackage(lv);
}

bool TeQuan::CheckUpgrade(bool isShowUpgradePanel) {
  const TeQuanLvExpHelper& levels = HelperMgr::Get<TeQuanLvExpHelper>();
  if (levels.CheckMax(_Data.teQuanLv)) return false;
  Currency& currency = PlayerData::GetCurrency();
  mpz_class need = levels.GetExpByLv(_Data.teQuanLv + 1);
  if (!currency.CheckCnt(CurrencyEnum::TeQuanEXP, need)) return false;
  const int32_t oldLv = _Data.teQuanLv;
  // Each pass pays for one level and then looks up the price of the next. If the next two levels
  // cost 100 and 200, 350 experience buys both and leaves 50.
  do {
    currency.SubValue(CurrencyEnum::TeQuanEXP, need, true);
    ++_Data.teQuanLv;
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("tequan_lv_upgrade"));
    need = levels.GetExpByLv(_Data.teQuanLv + 1);
  } while (!levels.CheckMax(_Data.teQuanLv) && currency.CheckCnt(CurrencyEnum::TeQuanEXP, need));
  // Done once after the loop, since only the final level's privileges count, and before the event,
  // so listeners read the new values.
  RebuildTeQuan();
  Save();
  EventManager::Instance().EventTrigger(CV_EventType::TeQuanLvUpgrade);
  // oldLv is captured by value because the callback may run after this method has returned.
  // Without a panel manager the rise still stands and the answer is true.
  if (isShowUpgradePanel)
    if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
      panels->OpenPanel("UITeQuanUpgradePanel",
                        [oldLv](engine::GameObject* panel) { DataHooks::TeQuanUpgradePanelInit(panel, oldLv); });
  return true;
}

bool TeQuan::GetPackageReward(int32_t lv) {
  if (lv <= 0 || lv > HelperMgr::Get<TeQuanLvExpHelper>().GetMaxLv() || IsAlreadyGetPackage(lv)) return false;
  // A level without a package has nothing to pay; it counts as claimed so its dot clears.
  if (const auto* gifts = HelperMgr::Get<TeQuanPackageHelper>().GetPackageReward(lv)) {
    Currency& currency = PlayerData::GetCurrency();
    for (const TeQuanPackageConfigItem& gift : *gifts) {
      // The first entry without a valid item id ends the list; entries after it are not paid.
      if (gift.item_id <= 0) break;
      currency.AddValue(gift.item_id, gift.item_cnt, true);
      if (GlobalFunc::IsCurrencyType(gift.item_id))
        GlobalFunc::ShowGetCurrencyPz(gift.item_id, mpz_class(gift.item_cnt), true);
      else
        GlobalFunc::ShowGetItemPz(gift.item_id, gift.item_cnt);
    }
  }
  // Recording the level is what makes a second claim fail at the top of this method.
  _Data.alreadyGetTeQuanList.push_back(lv);
  Save();
  return true;
}
