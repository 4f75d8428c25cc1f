/*
 * Gives kinds of items, effects, conditions and systems fixed integer codes. A number has meaning
 * only together with its enum: 3 is Blue as a quality, Dao as a weapon and DianJi as a bag item.
 * Similar names in two enums need not share a number, so convert between enums by name unless the
 * values have been compared.
 */
#pragma once
// Enumerations shared by the tables and the game rules. Their integer values are the values
// stored in the tables and in the save documents, so they never change.

enum class EAttribute : int {
  None = 0, Power = 1, Atk = 2, Speed = 3, NeiLi = 4, GenJi = 5, JianYi = 6, QiangYi = 7,
  DaoYi = 8, ShenFa = 9, ZhenQi = 10, ShouYi = 11, FuYuan = 12, CriticalRatio = 13,
};

enum class EQuality : int { None = 0, White = 1, Green = 2, Blue = 3, Purple = 4, Orange = 5, Red = 6 };

// Zero is a real kind here, unlike the enums that start with None: a field left at 0 reads as
// Currency.
enum class EBagItemType : int { Currency = 0, Equipment = 1, Material = 2, DianJi = 3, QiWu = 4 };

enum class EItemUseType : int { NotUse = 0, UseManully = 1, AutoUse = 2 };

// Jian, Qiang and Dao have the same numbers in EWuXueType, but EZJShiLianBangType puts DaoZun at 2
// and QiangZun at 3, so a cast to that enum would swap the two.
enum class EWeaponType : int { None = 0, Jian = 1, Qiang = 2, Dao = 3 };

enum class EWuXueType : int { None = 0, Jian = 1, Qiang = 2, Dao = 3, QingGong = 4, NeiGong = 5 };

enum class EEquipType : int { None = 0, Weapon = 1, HuJia = 2, QiWuAndQiJu = 3 };

enum class EShenQiEffectType : int {
  None = 0, AttributeAdd = 1, BagCapacityAdd = 2, YuQiAtkSpeedAdd = 3, GuiBinChangeInitLv = 4,
  AppointCombineMaterial = 5, YuQiDamagePromote = 6, YuQiExpAdd = 7, FangShiRewardAddRatio = 8,
  OfflineRewardAdd = 9, ShopRefreshRatioFree = 10, DuiJueRatioFree = 11, DuiJueRatioDoubleReward = 12,
  ShopRefreshChuHuoAdd = 13, LevelBossChallengeTimeAdd = 14, StrongerWeaponNoFailEffRatio = 15,
  EnemyJianDefendSubRatio = 16, EnemyQiangDefendSubRatio = 17, EnemyDaoDefendSubRatio = 18,
  ZJShiLianHurtAddRatio = 19,
};

// The three FangShi_ parts are 5 to 7 here, but their levels are 11 to 13 in XianZhiEnum.
enum class ESystemType : int {
  None = 0, Shop = 1, GuiBinLing = 2, WuXue = 3, Bag = 4, FangShi_KeZhan = 5, FangShi_DangPu = 6,
  FangShi_YueFang = 7, FangShi = 8, ZhenWuDian = 9, DuiJue = 10, ShiLiRank = 11, ZJShiLian = 12,
  LingLongTa = 13, WuXueTaYin = 14,
};

enum class XianZhiEnum : int {
  None = 0, LoginDay = 1, ShareCnt = 2, AdsCntAll = 3, AdsCntEveryday = 4, UpgradeBagCnt = 5,
  LevelId = 6, ShopLv = 7, DefeatYeZhu = 8, LiuYunJianFaLevel = 9, MissionFinishId = 10,
  FangShi_KeZhanLevel = 11, FangShi_DangPuLevel = 12, FangShi_YueFangLevel = 13, WearWeaponCnt = 14,
  IsPassLv = 15, AllPassCnt = 16,
};

enum class ETalentType : int {
  None = 0, OfflineRewardTimeLimit = 1, ShopRecoverCntLimit = 2, ShopAdsExtraAddCnt = 3,
  DuiJueExtraAdsCnt = 4, GetShengWangFanBei = 5, YuQiBurstExtraTime = 6, BaFangLaiCaiFanBei = 7,
};

// BagCapacityAdd is 3 here and 2 in EShenQiEffectType.
enum class ETeQuanType : int {
  None = 0, AttributeShouYiAdd = 1, AttributeHaoYunAdd = 2, BagCapacityAdd = 3, GetShengWangExtraAdd = 4,
  YuQiBurstTimeExtraAdd = 5, ChongRuGetTalentCntAdd = 6, OfflineRewardExtraAdd = 7,
  BaFangLaiCaiGetCurrencyBaseAdd = 8,
};

// How a table value is read: FixedValue unchanged, Ratio in hundredths.
enum class EValueType : int { None = 0, FixedValue = 1, Ratio = 2 };

// The damage-ranking board of a trial boss.
enum class EZJShiLianBangType : int { None = 0, JianZun = 1, DaoZun = 2, QiangZun = 3 };

enum class EMissionType : int {
  None = 0, DefeatEnemy = 1, LearnWuXue = 2, UpgradeWuXue = 3, UpgradeShop = 4, UpgradeBag = 5,
  PromoteAttribute = 6, UpgradeFangShi = 7, WearEquipment = 8,
};
