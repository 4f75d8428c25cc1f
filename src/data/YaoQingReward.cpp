/*
 * Trades reported invitees for staged rewards. Reported ids that are new to knownIds wait in
 * noRewardIDList; paying a stage moves as many as it needs to alreadyRewardIDList and raises
 * alreadyFinishStage. knownIds covers both lists, so an invitee already used up does not count
 * again. It is not saved, so it has to be rebuilt after a load before the next report is taken in.
 */
#include "data/YaoQingReward.h"

#include <algorithm>

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/YaoQingRewardHelper.h"
#include "core/EQuality.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/WidgetHooks.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"

namespace {
const YaoQingRewardHelper& Stages() { return HelperMgr::Get<YaoQingRewardHelper>(); }
}  // namespace

void YaoQingReward::AfterLoad() {
  _Data.releaseOpenDay = 0;
  knownIds.clear();
  knownIds.insert(_Data.noRewardIDList.begin(), _Data.noRewardIDList.end());
  knownIds.insert(_Data.alreadyRewardIDList.begin(), _Data.alreadyRewardIDList.end());
}

void YaoQingReward::NextDay() {
  if (_Data.releaseOpenDay <= 0) return;
  --_Data.releaseOpenDay;
  Save();
}

void YaoQingReward::SetYaoQingInfos(const std::vector<YaoQingInfo>& infos) {
  for (const YaoQingInfo& info : infos)
    if (knownIds.insert(info.id).second) _Data.noRewardIDList.push_back(info.id);
  Save();
}

bool YaoQingReward::CheckCurStageFinish() const {
  // The stage being worked on is the one after the last finished: with alreadyFinishStage at 2,
  // row 3 sets the number needed.
  return GetCurProcess() >= Stages().GetConfig(_Data.alreadyFinishStage + 1).need_num;
}

bool YaoQingReward::CheckAllFinish() const { return Stages().isMax(_Data.alreadyFinishStage); }

void YaoQingReward::ExecuteReward() {
  // Tested first, so no row is asked for beyond the last stage.
  if (CheckAllFinish()) return;
  const YaoQingRewardConfig stage = Stages().GetConfig(_Data.alreadyFinishStage + 1);
  // Checked before anything is paid: a stage without its invitees stays open and pays nothing.
  if (!CheckCurStageFinish()) {
    // Called for its refusal only: the same shortage makes it log and show the error without
    // touching the lists.
    SendReceiveInviteReward(stage.need_num);
    return;
  }
  if (stage.item_id1 > 0) ExecuteItemReward(stage.item_id1, stage.item_count1);
  if (stage.item_id2 > 0) ExecuteItemReward(stage.item_id2, stage.item_count2);
  SendReceiveInviteReward(stage.need_num);
  // Raised before the save and the event, so listeners already see the next stage.
  ++_Data.alreadyFinishStage;
  Save();
  EventManager::Instance().EventTrigger(CV_EventType::YaoQingRewardGot);
}

void YaoQingReward::ExecuteItemReward(int32_t itemId, int32_t count) {
  PlayerData::GetCurrency().AddValue(itemId, count, true);
  if (itemId < static_cast<int>(CurrencyEnum::Max)) GlobalFunc::ShowGetCurrencyPz(itemId, mpz_class(count), true);
  else GlobalFunc::ShowGetItemPz(itemId, count);
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  if (items.GetItemQuality(itemId) == EQuality::Red) {
    std::string text = HelperMgr::GetLang2("piaozi2");
    GlobalFunc::FillBuilder(text, 0, HelperMgr::GetLang1("no_shou_quan_player"));
    GlobalFunc::FillBuilder(text, 1, HelperMgr::GetLang2("piaoziwqly1"));
    GlobalFunc::FillBuilder(text, 2, items.GetName(itemId));
    GlobalFunc::Paomadeng(PMDShowData(text));
  }
}

void YaoQingReward::SendReceiveInviteReward(int32_t finishNum) {
  const int32_t held = GetCurProcess();
  if (held < finishNum) {
    std::string line = "邀请人数数量错误,当前未领取人数{0},当前需要消耗数量{1}";
    GlobalFunc::FillBuilder(line, 0, std::to_string(held));
    GlobalFunc::FillBuilder(line, 1, std::to_string(finishNum));
    engine::Log::Error(line);
    GlobalFunc::MorePiaoZi("领取出错，请向我们反馈");
    return;
  }
  auto& pending = _Data.noRewardIDList;
  auto& used = _Data.alreadyRewardIDList;
  // The newest invitees first.
  for (int32_t i = 0; i < finishNum; ++i) {
    // The check above keeps finishNum within the list, so back() does not meet an empty one. With
    // [4, 7, 9] pending and 2 needed, 9 and 7 move and 4 stays.
    const int32_t id = pending.back();
    pending.pop_back();
    if (std::find(used.begin(), used.end(), id) == used.end()) used.push_back(id);
  }
}
