/*
 * Translates data module ids to their names and back through one table, so both directions agree.
 * Both lookups scan it from the start and keep no state.
 */
#include "core/DataEnum.h"

#include <array>
#include <utility>

namespace {
// The size must match the number of rows. A larger one would compile and add blank rows of value 0
// with an empty name, and an empty name would then be found as Bass.
constexpr std::array<std::pair<DataEnum, std::string_view>, 37> kNames{{
    {DataEnum::Bass, "Bass"},
    {DataEnum::Currency, "Currency"},
    {DataEnum::AdsFinishData, "AdsFinishData"},
    {DataEnum::AdsCntBuy, "AdsCntBuy"},
    {DataEnum::Advert, "Advert"},
    {DataEnum::Xianzhi, "Xianzhi"},
    {DataEnum::Guid, "Guid"},
    {DataEnum::LoginTime, "LoginTime"},
    {DataEnum::Setup, "Setup"},
    {DataEnum::Share, "Share"},
    {DataEnum::SystemOpen, "SystemOpen"},
    {DataEnum::Level, "Level"},
    {DataEnum::Equipment, "Equipment"},
    {DataEnum::WuXue, "WuXue"},
    {DataEnum::YuQi, "YuQi"},
    {DataEnum::Bag, "Bag"},
    {DataEnum::Shop, "Shop"},
    {DataEnum::OfflineReward, "OfflineReward"},
    {DataEnum::Mission, "Mission"},
    {DataEnum::Fangshi, "Fangshi"},
    {DataEnum::ZhenWuDian, "ZhenWuDian"},
    {DataEnum::PlayerRank, "PlayerRank"},
    {DataEnum::DataSync, "DataSync"},
    {DataEnum::DuiJue, "DuiJue"},
    {DataEnum::YaoQingReward, "YaoQingReward"},
    {DataEnum::Talent, "Talent"},
    {DataEnum::ShiLi, "ShiLi"},
    {DataEnum::ZJShiLian, "ZJShiLian"},
    {DataEnum::WuLinDaHui, "WuLinDaHui"},
    {DataEnum::LingLongTa, "LingLongTa"},
    {DataEnum::TeQuan, "TeQuan"},
    {DataEnum::ChongZhi, "ChongZhi"},
    {DataEnum::Qitiandenglu, "Qitiandenglu"},
    {DataEnum::Cebianlan, "Cebianlan"},
    {DataEnum::Feel, "Feel"},
    {DataEnum::Tianjiazhuomian, "Tianjiazhuomian"},
    {DataEnum::Pay, "Pay"},
}};
}  // namespace

std::string DataEnumName(DataEnum id) {
  for (auto& [v, n] : kNames)
    if (v == id) return std::string(n);
  // Digits are a one-way fallback: 50 gives "50", which DataEnumFromName does not turn back into
  // an id.
  return std::to_string(static_cast<int>(id));
}

// The match is exact and case-sensitive, so "currency" yields nullopt.
std::optional<DataEnum> DataEnumFromName(std::string_view name) {
  for (auto& [v, n] : kNames)
    if (n == name) return v;
  return std::nullopt;
}
