/*
 * Registers text commands that drive the martial arts data and read attribute totals. Each handler
 * checks its argument count, turns the texts into ids or numbers, calls the game code and returns
 * the result as text. Unknown arts and attributes are refused with an exception before anything is
 * changed.
 */
#include "data/WuXueOperations.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/HelperMgr.h"
#include "config/WuXueHelper.h"
#include "core/GlobalFunc.h"
#include "data/DataAutomation.h"
#include "data/PlayerData.h"
#include "data/WuXue.h"

namespace data_automation {
namespace {

// An id of the martial-art table; any other is refused before a rule looks it up.
int ArtId(const std::string& text) {
  int id = Int(text);
  if (!HelperMgr::Get<WuXueHelper>().dic.count(id)) throw std::invalid_argument("no martial art " + text);
  return id;
}

// Declared ahead of its definition because LearnedArt calls it.
WuXue& Arts();

// WuXue::Upgrade only logs and returns for an art that is not learned, so this check turns that
// case into an error the caller sees.
int LearnedArt(const std::string& text) {
  int id = ArtId(text);
  if (!Arts().Contains(id)) throw std::invalid_argument("the art " + text + " is not learned");
  return id;
}

WuXue& Arts() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }

// The position is the id that Attribute returns, so the order matters: Power is 1 and GenJi is 5.
constexpr std::array<const char*, 14> kAttributeNames{"None",   "Power",   "Atk",    "Speed",  "NeiLi",
                                                      "GenJi",  "JianYi",  "QiangYi", "DaoYi", "ShenFa",
                                                      "ZhenQi", "ShouYi",  "FuYuan", "CriticalRatio"};

int Attribute(const std::string& text) {
  // Names are tried first; any other text must be a number from 0 to 13.
  for (size_t i = 0; i < kAttributeNames.size(); ++i)
    if (text == kAttributeNames[i]) return static_cast<int>(i);
  int a = Int(text);
  if (a < 0 || a >= static_cast<int>(kAttributeNames.size())) throw std::invalid_argument("no attribute " + text);
  return a;
}

}  // namespace

void RegisterWuXueOperations() {
  AddOperation("WuXue.AddWuXue", [](const Args& a) {
    Count(a, 1);
    int id = ArtId(a[0]);
    Arts().AddWuXue(id, true, true);
    // For an art already learned, AddWuXue changes nothing and this gives its present level.
    return std::to_string(Arts().GetWuXueLevel(id));
  });
  AddOperation("WuXue.Upgrade", [](const Args& a) {
    Count(a, 2);
    int id = LearnedArt(a[0]);
    int pay = Int(a[1]);
    if (pay != 0 && pay != 1) throw std::invalid_argument("PAY is 0 or 1: " + a[1]);
    Arts().Upgrade(id, pay == 1);
    return std::to_string(Arts().GetWuXueLevel(id));
  });
  AddOperation("WuXue.GetUpgradeResume", [](const Args& a) {
    Count(a, 2);
    return Arts().GetUpgradeResume(ArtId(a[0]), Int(a[1])).get_str();
  });
  AddOperation("WuXue.GetGenJiNeed", [](const Args& a) {
    Count(a, 1);
    return std::to_string(Arts().GetGenJiNeed(ArtId(a[0])));
  });
  AddOperation("WuXue.TaYinWuXue", [](const Args& a) {
    Count(a, 1);
    return std::string(Arts().TaYinWuXue(ArtId(a[0])) ? "true" : "false");
  });
  AddOperation("Attribute.Get", [](const Args& a) {
    Count(a, 1);
    return std::to_string(GlobalFunc::GetAttributeValue(Attribute(a[0])));
  });
}

}  // namespace data_automation
