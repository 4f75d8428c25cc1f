/*
 * Binds text commands to the market stall, automatic attack and offline reward modules.
 * RegisterStallOperations stores one lambda per command name; each passes its arguments to Count,
 * calls the module and answers with text. The modules are looked up again on every call, so
 * nothing here holds a reference between commands.
 */
#include "data/StallOperations.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/DataAutomation.h"
#include "data/Fangshi.h"
#include "data/OfflineReward.h"
#include "data/PlayerData.h"
#include "data/YuQi.h"

namespace data_automation {
namespace {

// A stall id (1 to 3); any other is refused before a rule looks it up.
int StallId(const std::string& text) {
  const int v = Int(text);
  // With text "0" or "4" this throws, so an operation never calls its stall method with an id
  // outside the range.
  if (v < 1 || v > Fangshi::kStallCount) throw std::invalid_argument("no market stall " + text);
  return v;
}

Fangshi& Stalls() { return PlayerData::GetDataForId<Fangshi>(DataEnum::Fangshi); }
YuQi& AutoAttack() { return PlayerData::GetDataForId<YuQi>(DataEnum::YuQi); }

std::string Number(float v) {
  char buf[32];
  // to_chars writes the shortest text that reads back as the same float and adds no terminator, so
  // the string is built up to r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

void RegisterStallOperations() {
  AddOperation("Fangshi.OpenFangshi", [](const Args& a) {
    Count(a, 1);
    return Bool(Stalls().OpenFangshi(StallId(a[0])));
  });
  AddOperation("Fangshi.LvupFangshi", [](const Args& a) {
    Count(a, 1);
    return Bool(Stalls().LvupFangshi(StallId(a[0])));
  });
  AddOperation("Fangshi.GetAllAwardCnt", [](const Args& a) {
    Count(a, 0);
    return std::to_string(Stalls().GetAllAwardCnt());
  });
  AddOperation("YuQi.Unlock", [](const Args& a) {
    Count(a, 0);
    AutoAttack().Unlock();
    return std::to_string(AutoAttack().GetLevel());
  });
  AddOperation("YuQi.StartBurst", [](const Args& a) {
    Count(a, 0);
    AutoAttack().StartBurst();
    return std::to_string(AutoAttack().GetBurstingReleaseTime());
  });
  AddOperation("YuQi.GetYuQiAtkSpeed", [](const Args& a) {
    Count(a, 0);
    return Number(AutoAttack().GetYuQiAtkSpeed());
  });
  AddOperation("OfflineReward.GetReward", [](const Args& a) {
    Count(a, 0);
    // Claim first: the silver read on the next line has to include the reward.
    PlayerData::GetDataForId<OfflineReward>(DataEnum::OfflineReward).GetReward();
    return PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang).get_str();
  });
}

}  // namespace data_automation
