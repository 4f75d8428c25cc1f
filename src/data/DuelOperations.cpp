/*
 * Registers script operations for the duel, invitation and recharge modules. Each handler checks
 * its argument count, converts the texts, calls the module through one of three small accessors
 * and answers with text. A scripted duel takes two calls: ExecuteDuiJue spends the attempt, then
 * FinishOnceDuiJue records the result.
 */
#include "data/DuelOperations.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ChongZhi.h"
#include "data/DataAutomation.h"
#include "data/DuiJue.h"
#include "data/PlayerData.h"
#include "data/YaoQingReward.h"

namespace {
using data_automation::Args;
using data_automation::Int;
using data_automation::Count;
using data_automation::Flag;
using data_automation::Bool;

DuiJue& Duel() { return PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue); }
YaoQingReward& Invites() { return PlayerData::GetDataForId<YaoQingReward>(DataEnum::YaoQingReward); }
ChongZhi& Recharge() { return PlayerData::GetDataForId<ChongZhi>(DataEnum::ChongZhi); }
}  // namespace

void RegisterDuelOperations() {
  using data_automation::AddOperation;
  AddOperation("DuiJue.ExecuteDuiJue", [](const Args& a) {
    Count(a, 0, "no arguments");
    return Bool(Duel().ExecuteDuiJue());
  });
  // Spends no attempt and checks for none. Run without ExecuteDuiJue before it, a win raises
  // winCnt but not totalCnt, which skews the win ratio.
  AddOperation("DuiJue.FinishOnceDuiJue", [](const Args& a) {
    Count(a, 1, "WIN (0 or 1)");
    Duel().FinishOnceDuiJue(Flag(a[0]));
    return std::string();
  });
  AddOperation("DuiJue.BuyShop", [](const Args& a) {
    Count(a, 2, "an item id and a shop id");
    return Bool(Duel().BuyShop(Int(a[0]), Int(a[1])));
  });
  AddOperation("YaoQingReward.SetYaoQingInfos", [](const Args& a) {
    if (a.empty()) throw std::invalid_argument("takes one or more invitee ids");
    // One entry per argument, in order and with duplicates kept: "7 7 9" gives three. The list is
    // complete before the module sees it, so an id that fails to convert leaves the module
    // unchanged.
    std::vector<YaoQingInfo> infos;
    for (const auto& id : a) infos.push_back(YaoQingInfo{Int(id)});
    Invites().SetYaoQingInfos(infos);
    return std::to_string(Invites().GetCurProcess());
  });
  AddOperation("YaoQingReward.ExecuteReward", [](const Args& a) {
    Count(a, 0, "no arguments");
    Invites().ExecuteReward();
    return std::to_string(Invites().GetCurStage());
  });
  AddOperation("ChongZhi.BuyOnYuanBaoShop", [](const Args& a) {
    Count(a, 1, "an ingot-shop entry id");
    return Bool(Recharge().BuyOnYuanBaoShop(Int(a[0])));
  });
}
