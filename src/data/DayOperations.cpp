/*
 * Registers script operations that parse their text arguments, call a method of one player data
 * module and turn the outcome back into text. The handlers hold no module: each fetches its own by
 * id when it runs, so they work on the module PlayerData gives at that moment. Operations without
 * a result answer an empty string.
 */
#include "data/DayOperations.h"

#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/AdsFinishData.h"
#include "data/Cebianlan.h"
#include "data/DataAutomation.h"
#include "data/Guid.h"
#include "data/PlayerData.h"
#include "data/Qitiandenglu.h"
#include "data/Setup.h"
#include "data/Share.h"
#include "data/SystemOpen.h"
#include "data/Xianzhi.h"

namespace {

using data_automation::Args;
using data_automation::Int;
using data_automation::Count;
using data_automation::Bool;

// The class and the id are given separately, so a caller must name a matching pair.
template <typename T>
T& Module(DataEnum id) {
  return PlayerData::GetDataForId<T>(id);
}
}  // namespace

void RegisterDayOperations() {
  using data_automation::AddOperation;
  AddOperation("Xianzhi.FinishValue", [](const Args& a) {
    Count(a, 2);
    Module<Xianzhi>(DataEnum::Xianzhi).FinishValue(static_cast<XianZhiEnum>(Int(a[0])), Int(a[1]));
    return std::string();
  });
  AddOperation("Xianzhi.GetXianzhiValue", [](const Args& a) {
    Count(a, 1);
    return std::to_string(Module<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(static_cast<XianZhiEnum>(Int(a[0]))));
  });
  AddOperation("SystemOpen.IsOpen", [](const Args& a) {
    Count(a, 1);
    return Bool(Module<SystemOpen>(DataEnum::SystemOpen).IsOpen(static_cast<ESystemType>(Int(a[0]))));
  });
  AddOperation("AdsFinishData.PlayAds", [](const Args& a) {
    Count(a, 1);
    // The flag is shared with the callback because an advert may finish after this handler has
    // returned, when a captured reference to a local would dangle. It is read once, right after
    // the call, so a later grant does not alter the answer.
    auto done = std::make_shared<bool>(false);
    Module<AdsFinishData>(DataEnum::AdsFinishData).PlayAds([done] { *done = true; }, a[0]);
    return std::string(*done ? "done" : "waiting");
  });
  AddOperation("Share.GotoShare", [](const Args& a) {
    Count(a, 0);
    auto done = std::make_shared<bool>(false);
    Module<Share>(DataEnum::Share).GotoShare([done] { *done = true; }, true);
    return std::string(*done ? "done" : "waiting");
  });
  AddOperation("Setup.SetMuisc", [](const Args& a) {
    Count(a, 1);
    // Checked by exact text before the module is touched: "01" or "true" throws instead of
    // counting as off.
    if (a[0] != "0" && a[0] != "1") throw std::invalid_argument("takes 0 or 1");
    Module<Setup>(DataEnum::Setup).SetMuisc(a[0] == "1");
    return std::string();
  });
  AddOperation("Guid.NextId", [](const Args& a) {
    Count(a, 0);
    return std::to_string(Module<Guid>(DataEnum::Guid).NextId());
  });
  AddOperation("Qitiandenglu.GetAward", [](const Args& a) {
    Count(a, 0);
    return Bool(Module<Qitiandenglu>(DataEnum::Qitiandenglu).GetAward());
  });
  AddOperation("Cebianlan.GetAward", [](const Args& a) {
    Count(a, 0);
    return Bool(Module<Cebianlan>(DataEnum::Cebianlan).GetAward());
  });
}
