#include "data/Talent.h"

#include <cmath>

#include "config/HelperMgr.h"
#include "config/TalentHelper.h"
#include "core/GlobalFunc.h"
#include "data/DuiJue.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"

void Talent::AfterLoad() {
  if (_Data.curTalentId > 0) {
    _Data.talentIdList.push_back(_Data.curTalentId);
    _Data.curTalentId = 0;
    Save();
  }
}

void Talent::CtorLastCheck() { RebuildTalents(); }

void Talent::RebuildTalents() {
  haveTalents.clear();
  const TalentHelper& table = HelperMgr::Get<TalentHelper>();
  for (int32_t id : _Data.talentIdList) {
    if (id <= 0) continue;
    // A talent the table no longer holds stays in the list but gives nothing.
    if (!table.dic.count(id)) {
      engine::Log::Warningf("Talent {} is not in the talent table; it has no effect", id);
      continue;
    }
    haveTalents[table.GetTalentType(id)] = table.GetTalentArgValue(id);
  }
}

int32_t Talent::GetTalentValueInt(ETalentType type) const {
  auto it = haveTalents.find(type);
  return it == haveTalents.end() ? 0 : it->second;
}

float Talent::GetTalentValueFloat(ETalentType type) const {
  auto it = haveTalents.find(type);
  return it == haveTalents.end() ? 0.0f : static_cast<float>(it->second) * 0.01f;
}

void Talent::RefreshTalentId() {
  const float extra = PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::ChongRuGetTalentCntAdd);
  const int num = static_cast<int>(std::trunc(extra)) + 1;
  const TalentHelper& table = HelperMgr::Get<TalentHelper>();
  // The single draw reads the held list to leave out the current first talent: draw first.
  if (num == 1) _Data.talentIdList = {table.RandSingleTalent()};
  else if (num > 1) _Data.talentIdList = table.RandMultiTalent(num);
  _Data.initTalentState = true;
  Save();
  // The new talents count at once, not only from the next start (the first draw happens in
  // a running game, and InitTalent reads the map right after it).
  RebuildTalents();
}

void Talent::CheckTalentNeedRefresh() {
  if (!_Data.talentIdList.empty()) return;
  if (PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() <= 0) return;
  if (PlayerData::GetDataForId<Level>(DataEnum::Level).IsPassLv()) return;
  RefreshTalentId();
  const auto& list = _Data.talentIdList;
  if (list.size() > 1) {
    std::string tip = HelperMgr::GetLang1("first_refresh_multi_talent_tip");
    GlobalFunc::FillBuilder(tip, 0, std::to_string(list.size()));
    GlobalFunc::MorePiaoZi(tip);
  } else if (list.size() == 1) {
    std::string tip = HelperMgr::GetLang1("first_refresh_talent_tip");
    GlobalFunc::FillBuilder(tip, 0, HelperMgr::Get<TalentHelper>().GetColorName(list.front()));
    GlobalFunc::MorePiaoZi(tip);
  }
}

void Talent::InitTalent() {
  if (!_Data.initTalentState) return;
  if (!_Data.talentIdList.empty() && ContainsTalent(ETalentType::DuiJueExtraAdsCnt))
    PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue).InitTalent();
  _Data.initTalentState = false;
  Save();
}

void Talent::RemoveTalent() {
  _Data.curTalentId = 0;
  _Data.talentIdList.clear();
  Save();
  RebuildTalents();
}
