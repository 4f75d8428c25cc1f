#pragma once
// Ids of the data modules. The member name of an id is the module's save key, so the names
// are part of the save format.
#include <optional>
#include <string>
#include <string_view>

enum class DataEnum {
  Bass = 0,
  Currency = 1,
  AdsFinishData = 2,
  AdsCntBuy = 3,
  Advert = 4,
  Xianzhi = 5,
  Guid = 6,
  LoginTime = 7,
  Setup = 8,
  Share = 9,
  SystemOpen = 10,
  Level = 11,
  Equipment = 12,
  WuXue = 13,
  YuQi = 14,
  Bag = 15,
  Shop = 16,
  OfflineReward = 17,
  Mission = 18,
  Fangshi = 19,
  ZhenWuDian = 20,
  PlayerRank = 21,
  DataSync = 22,
  DuiJue = 23,
  YaoQingReward = 24,
  Talent = 25,
  ShiLi = 26,
  ZJShiLian = 27,
  WuLinDaHui = 28,
  LingLongTa = 29,
  TeQuan = 30,
  ChongZhi = 31,
  Qitiandenglu = 100,
  Cebianlan = 101,
  Feel = 102,
  Tianjiazhuomian = 103,
  Pay = 104,
};

// The member name ("Currency"); the number as text for a value that is not a member.
std::string DataEnumName(DataEnum id);
std::optional<DataEnum> DataEnumFromName(std::string_view name);
