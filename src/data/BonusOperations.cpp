/*
 * Registers named script operations that call into the rebirth hall, the talents and the
 * privileges. An operation checks its argument count, converts the text arguments, calls one
 * method of the live module and answers with text. Operations without a result answer an empty
 * string, so a script sees the same kind of reply from them all.
 */
#include "data/BonusOperations.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataAutomation.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/ZhenWuDian.h"

namespace {

using data_automation::Args;
using data_automation::Int;
using data_automation::Count;
using data_automation::Flag;
std::string Answer(bool v) { return data_automation::Bool(v); }


// Gives the shortest text that reads back as the same float, so 0.1f answers "0.1". to_chars
// writes no terminating zero, hence the string is built from the two pointers.
std::string Answer(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// These helpers ask the registry on each call, so the operations hold no reference to a module
// that could outlive it.
ZhenWuDian& Hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
Talent& Talents() { return PlayerData::GetDataForId<Talent>(DataEnum::Talent); }
TeQuan& Privileges() { return PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan); }
}  // namespace

void RegisterBonusOperations() {
  using data_automation::AddOperation;
  AddOperation("ZhenWuDian.BuyShenQi", [](const Args& a) {
    // The count is checked before a[0] and a[1] are indexed; the text names the arguments
    // expected.
    Count(a, 2, "an artifact id and FREE (0 or 1)");
    return Answer(Hall().BuyShenQi(Int(a[0]), Flag(a[1])));
  });
  AddOperation("ZhenWuDian.GetShenQiEffectValueInt", [](const Args& a) {
    Count(a, 1, "an effect type number");
    return std::to_string(Hall().GetShenQiEffectValueInt(static_cast<EShenQiEffectType>(Int(a[0]))));
  });
  AddOperation("ZhenWuDian.PassLevel", [](const Args& a) {
    Count(a, 0, "no arguments");
    Hall().PassLevel();
    return std::string();
  });
  AddOperation("Talent.RefreshTalentId", [](const Args& a) {
    Count(a, 0, "no arguments");
    Talents().RefreshTalentId();
    return std::string();
  });
  AddOperation("Talent.CheckTalentNeedRefresh", [](const Args& a) {
    Count(a, 0, "no arguments");
    Talents().CheckTalentNeedRefresh();
    return std::string();
  });
  AddOperation("Talent.ContainsTalent", [](const Args& a) {
    Count(a, 1, "a talent type number");
    return Answer(Talents().ContainsTalent(static_cast<ETalentType>(Int(a[0]))));
  });
  AddOperation("TeQuan.CheckUpgrade", [](const Args& a) {
    Count(a, 0, "no arguments");
    return Answer(Privileges().CheckUpgrade(true));
  });
  AddOperation("TeQuan.GetPackageReward", [](const Args& a) {
    Count(a, 1, "a privilege level");
    return Answer(Privileges().GetPackageReward(Int(a[0])));
  });
  AddOperation("TeQuan.GetTeQuanAdd", [](const Args& a) {
    Count(a, 1, "a privilege type number");
    // The overload of Answer follows the method's result type, so a change of that type also
    // changes the text scripts receive.
    return Answer(Privileges().GetTeQuanAdd(static_cast<ETeQuanType>(Int(a[0]))));
  });
}
