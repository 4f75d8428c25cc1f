#include "data/RankOperations.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "data/DataAutomation.h"
#include "data/PlayerData.h"
#include "data/PlayerRank.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "data/ZJShiLian.h"

namespace {
using data_automation::Args;
using data_automation::Bool;
using data_automation::Count;
using data_automation::Int;

template <typename T>
T& Module(DataEnum id) {
  return PlayerData::GetDataForId<T>(id);
}

// A damage is a 64-bit figure.
int64_t Int64(const std::string& text) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    throw std::invalid_argument("not a whole 64-bit number: " + text);
  return v;
}
}  // namespace

void RegisterRankOperations() {
  using data_automation::AddOperation;
  AddOperation("PlayerRank.ExecuteGetRankReward", [](const Args& a) {
    Count(a, 0, "no arguments");
    return Bool(Module<PlayerRank>(DataEnum::PlayerRank).ExecuteGetRankReward());
  });
  AddOperation("WuLinDaHui.CheckClean", [](const Args& a) {
    Count(a, 0, "no arguments");
    Module<WuLinDaHui>(DataEnum::WuLinDaHui).CheckClean();
    return std::string();
  });
  AddOperation("ShiLi.SetMyDiQuId", [](const Args& a) {
    Count(a, 1, "a region id");
    Module<ShiLi>(DataEnum::ShiLi).SetMyDiQuId(Int(a[0]));
    return std::string();
  });
  AddOperation("ShiLi.CheckClean", [](const Args& a) {
    Count(a, 0, "no arguments");
    Module<ShiLi>(DataEnum::ShiLi).CheckClean();
    return std::string();
  });
  AddOperation("ZJShiLian.SetBossHurt", [](const Args& a) {
    Count(a, 2, "a boss id and a damage");
    return Bool(Module<ZJShiLian>(DataEnum::ZJShiLian).SetBossHurt(Int(a[0]), Int64(a[1])));
  });
  AddOperation("ZJShiLian.ExecuteGetRankReward", [](const Args& a) {
    Count(a, 1, "a boss id");
    return Bool(Module<ZJShiLian>(DataEnum::ZJShiLian).ExecuteGetRankReward(Int(a[0])));
  });
}
