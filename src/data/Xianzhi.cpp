#include "data/Xianzhi.h"

#include "config/HelperMgr.h"
#include "config/XianzhiHelper.h"
#include "data/Fangshi.h"
#include "data/Level.h"
#include "data/Mission.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/WuXue.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"

namespace {
// The martial art whose level counter 9 follows.
constexpr int32_t kLiuYunJianFaId = 30010;

XianzhiItem CounterAt(size_t position) {
  // The days played start at 1; every other counter at 0.
  return XianzhiItem{static_cast<int32_t>(position + 1), position == 0 ? 1 : 0};
}
}  // namespace

std::string Xianzhi::InitData() {
  _Data.day = 0;
  _Data._list.clear();
  const int n = HelperMgr::Get<XianzhiHelper>().GetXianzhiLen();
  for (int i = 0; i < n; ++i) _Data._list.push_back(CounterAt(static_cast<size_t>(i)));
  return data_record::Write(_Data);
}

void Xianzhi::AfterLoad() {
  // Counters the table gained since the document was written join with their start values.
  const size_t n = static_cast<size_t>(HelperMgr::Get<XianzhiHelper>().GetXianzhiLen());
  for (size_t i = _Data._list.size(); i < n; ++i) _Data._list.push_back(CounterAt(i));
}

int32_t Xianzhi::GetXianzhiValue(XianZhiEnum XianziId) const {
  const int id = static_cast<int>(XianziId);
  if (id < 1 || static_cast<size_t>(id - 1) >= _Data._list.size()) {
    engine::Log::Warningf("Xianzhi: no condition counter {}; it reads 0", id);
    return 0;
  }
  switch (XianziId) {
    case XianZhiEnum::LevelId: return PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel();
    case XianZhiEnum::ShopLv: return PlayerData::GetDataForId<Shop>(DataEnum::Shop).GetShopLv();
    case XianZhiEnum::LiuYunJianFaLevel:
      return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).GetWuXueLevel(kLiuYunJianFaId);
    case XianZhiEnum::MissionFinishId:
      return PlayerData::GetDataForId<Mission>(DataEnum::Mission).GetCurMissionId() - 1;
    case XianZhiEnum::FangShi_KeZhanLevel: return PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetLv(1);
    case XianZhiEnum::FangShi_DangPuLevel: return PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetLv(2);
    case XianZhiEnum::FangShi_YueFangLevel: return PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi).GetLv(3);
    case XianZhiEnum::IsPassLv: return PlayerData::GetDataForId<Level>(DataEnum::Level).IsPassLv() ? 1 : 0;
    case XianZhiEnum::AllPassCnt: return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt();
    default: return _Data._list[static_cast<size_t>(id - 1)].cnt;
  }
}

void Xianzhi::FinishValue(XianZhiEnum XianziId, int32_t Value) {
  const int id = static_cast<int>(XianziId);
  // A counter the list does not hold (0 and below, or past the table) is neither read nor
  // written: a count for it is dropped rather than landing in another counter's slot.
  if (id < 1 || static_cast<size_t>(id - 1) >= _Data._list.size()) {
    engine::Log::Warningf("Xianzhi: no condition counter {}; the count of {} is dropped", id, Value);
    return;
  }
  _Data._list[static_cast<size_t>(id - 1)].cnt = GetXianzhiValue(XianziId) + Value;
  Save();
  if (XianziId != XianZhiEnum::LoginDay)
    PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).XianzhiCallCheck(XianziId);
}

void Xianzhi::NextDay() {
  const XianzhiHelper& table = HelperMgr::Get<XianzhiHelper>();
  const int rows = table.GetXianzhiLen();
  for (XianzhiItem& item : _Data._list) {
    // A stored counter the table no longer has is left as it is.
    if (item.id >= 1 && item.id <= rows && table.IsDailyReset(item.id)) item.cnt = 0;
    if (item.id == static_cast<int>(XianZhiEnum::LoginDay)) _Data._list[0].cnt = item.cnt + 1;
  }
  Save();
}
