/*
 * Gives the events of the bus one shared numbering and a way to turn an event back into readable
 * text. The enumeration is stored as an int, so an event can be kept as a plain number and cast
 * back without loss. CV_EventTypeName maps a value to its identifier and falls back to digits when
 * the number belongs to no member. The two lists are kept by hand in the same order, so a new
 * event needs a line in each. Nothing here holds state, so the lookup depends on its argument
 * alone.
 */
#pragma once
#include <string>

// Every event of the bus. The numbers are fixed: listeners in templates store them.
enum class CV_EventType : int {
  // Values are written out rather than left to counting, so inserting or removing a member cannot
  // shift the numbers of those after it. A number must not be reused for another event, because a
  // stored value would then change its meaning. Zero is a real event, so a zero-initialised
  // CV_EventType reads as FlushCurrency and cannot stand for "no event".
  FlushCurrency = 0,
  FlushSetupMusic = 1,
  FlushSetupSound = 2,
  FlushFlowLight = 3,
  FlushGameTan = 4,
  FlushNextDay = 5,
  FlushRed = 6,
  FlushMiniEnter = 7,
  StartOpenPanel = 8,
  CloseOpenPanel = 9,
  FlushShare = 10,
  FlushShareAward = 11,
  FlushShareAllAward = 12,
  FlushDingyue = 13,
  FlushGamgClub = 14,
  FlushGameStar = 15,
  FlushStopTime = 16,
  FlushStartTime = 17,
  FlushTupoBox = 18,
  ShakeEvent = 19,
  FlushNewDrama = 20,
  FlushWindowsMgr = 21,
  FlushFangshiState = 22,
  FlushFangshiTimeAward = 23,
  FlushGuideFinish = 24,
  FlushCatchEnemyAward = 25,
  FlushMyRankInfo = 26,
  FlushGetAwardCebianlan = 27,
  AdsCloseWating = 28,
  FlushGetAwardTianjiaZhuomian = 29,
  FlushGetAwardTGBox = 30,
  FlushPayWatingPanel = 31,
  // End of the low block, which runs from 0 to 32 without a gap. The 67 numbers from 33 to 99
  // belong to no member, so a loop that adds one to get the next event passes through values
  // without a name.
  ChangeToPayPanel = 32,
  // The second block runs from 100 to 147 without a gap. An array indexed directly by event number
  // would need 148 slots for the 81 members.
  FlushLine = 100,
  SystemOpenUpDone = 101,
  FontIcon = 102,
  WeakGuidFindTarget = 103,
  WeakGuidCancel = 104,
  FightTimeScaleStart = 105,
  FightTimeScaleEnd = 106,
  FlushAttribute = 107,
  BagUpgrade = 108,
  SwitchWeapon = 109,
  StartFight = 110,
  BossFightFinish = 111,
  ExitFight = 112,
  CatchEnemy = 113,
  FlushLevel = 114,
  PromoteCritical = 115,
  SwitchMainTap = 116,
  SwitchWuXue = 117,
  RecoverShopRefreshCnt = 118,
  ShopItemChange = 119,
  ShopItemLockChange = 120,
  ShopUpgrade = 121,
  GuiBinUpgrade = 122,
  YuQiBurstDone = 123,
  MissionRefresh = 124,
  WuXueLearn = 125,
  WuXueUpgrade = 126,
  FangShiUpgrade = 127,
  EnemyDead = 128,
  WearEquipChange = 129,
  OfflineRewardGot = 130,
  YuQiUnlock = 131,
  YuQiBurst = 132,
  EquipStrong = 133,
  WuXueRedTimeToRefresh = 134,
  WorldRankDataRefresh = 135,
  WxUserInfoShouQuan = 136,
  YanWuItemStateChang = 137,
  BuyZhenWuShenQi = 138,
  YaoQingRewardGot = 139,
  CangJingItemStateChang = 140,
  ZJShiLianSwitchChallengeBoss = 141,
  LingLongItemStateChange = 142,
  YuanBaoShopItemStateChange = 143,
  TeQuanLvUpgrade = 144,
  ShiLiGetReward = 145,
  WuLinDaHuiNextDay = 146,
  // Highest number in use, so 148 is free for a new event without disturbing stored values.
  ShiLiNextDay = 147,
};

// The member name ("FlushCurrency"); a number outside the enumeration as decimal text.
inline std::string CV_EventTypeName(CV_EventType type) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a member that was added above without a case here. Each case returns at once, so their order
  // has no effect on the result.
  switch (type) {
    // The text is the identifier typed a second time, and the compiler does not check that the two
    // agree. Renaming a member means changing both the label and the string.
    case CV_EventType::FlushCurrency: return "FlushCurrency";
    case CV_EventType::FlushSetupMusic: return "FlushSetupMusic";
    case CV_EventType::FlushSetupSound: return "FlushSetupSound";
    case CV_EventType::FlushFlowLight: return "FlushFlowLight";
    case CV_EventType::FlushGameTan: return "FlushGameTan";
    case CV_EventType::FlushNextDay: return "FlushNextDay";
    case CV_EventType::FlushRed: return "FlushRed";
    case CV_EventType::FlushMiniEnter: return "FlushMiniEnter";
    case CV_EventType::StartOpenPanel: return "StartOpenPanel";
    case CV_EventType::CloseOpenPanel: return "CloseOpenPanel";
    case CV_EventType::FlushShare: return "FlushShare";
    case CV_EventType::FlushShareAward: return "FlushShareAward";
    case CV_EventType::FlushShareAllAward: return "FlushShareAllAward";
    case CV_EventType::FlushDingyue: return "FlushDingyue";
    case CV_EventType::FlushGamgClub: return "FlushGamgClub";
    case CV_EventType::FlushGameStar: return "FlushGameStar";
    case CV_EventType::FlushStopTime: return "FlushStopTime";
    case CV_EventType::FlushStartTime: return "FlushStartTime";
    case CV_EventType::FlushTupoBox: return "FlushTupoBox";
    case CV_EventType::ShakeEvent: return "ShakeEvent";
    case CV_EventType::FlushNewDrama: return "FlushNewDrama";
    case CV_EventType::FlushWindowsMgr: return "FlushWindowsMgr";
    case CV_EventType::FlushFangshiState: return "FlushFangshiState";
    case CV_EventType::FlushFangshiTimeAward: return "FlushFangshiTimeAward";
    case CV_EventType::FlushGuideFinish: return "FlushGuideFinish";
    case CV_EventType::FlushCatchEnemyAward: return "FlushCatchEnemyAward";
    case CV_EventType::FlushMyRankInfo: return "FlushMyRankInfo";
    case CV_EventType::FlushGetAwardCebianlan: return "FlushGetAwardCebianlan";
    case CV_EventType::AdsCloseWating: return "AdsCloseWating";
    case CV_EventType::FlushGetAwardTianjiaZhuomian: return "FlushGetAwardTianjiaZhuomian";
    case CV_EventType::FlushGetAwardTGBox: return "FlushGetAwardTGBox";
    case CV_EventType::FlushPayWatingPanel: return "FlushPayWatingPanel";
    case CV_EventType::ChangeToPayPanel: return "ChangeToPayPanel";
    // The cases jump from 32 to 100 just as the enumeration does. A value such as 50 matches none
    // of them and leaves the switch.
    case CV_EventType::FlushLine: return "FlushLine";
    case CV_EventType::SystemOpenUpDone: return "SystemOpenUpDone";
    case CV_EventType::FontIcon: return "FontIcon";
    case CV_EventType::WeakGuidFindTarget: return "WeakGuidFindTarget";
    case CV_EventType::WeakGuidCancel: return "WeakGuidCancel";
    case CV_EventType::FightTimeScaleStart: return "FightTimeScaleStart";
    case CV_EventType::FightTimeScaleEnd: return "FightTimeScaleEnd";
    case CV_EventType::FlushAttribute: return "FlushAttribute";
    case CV_EventType::BagUpgrade: return "BagUpgrade";
    case CV_EventType::SwitchWeapon: return "SwitchWeapon";
    case CV_EventType::StartFight: return "StartFight";
    case CV_EventType::BossFightFinish: return "BossFightFinish";
    case CV_EventType::ExitFight: return "ExitFight";
    case CV_EventType::CatchEnemy: return "CatchEnemy";
    case CV_EventType::FlushLevel: return "FlushLevel";
    case CV_EventType::PromoteCritical: return "PromoteCritical";
    case CV_EventType::SwitchMainTap: return "SwitchMainTap";
    case CV_EventType::SwitchWuXue: return "SwitchWuXue";
    case CV_EventType::RecoverShopRefreshCnt: return "RecoverShopRefreshCnt";
    case CV_EventType::ShopItemChange: return "ShopItemChange";
    case CV_EventType::ShopItemLockChange: return "ShopItemLockChange";
    case CV_EventType::ShopUpgrade: return "ShopUpgrade";
    case CV_EventType::GuiBinUpgrade: return "GuiBinUpgrade";
    case CV_EventType::YuQiBurstDone: return "YuQiBurstDone";
    case CV_EventType::MissionRefresh: return "MissionRefresh";
    case CV_EventType::WuXueLearn: return "WuXueLearn";
    case CV_EventType::WuXueUpgrade: return "WuXueUpgrade";
    case CV_EventType::FangShiUpgrade: return "FangShiUpgrade";
    case CV_EventType::EnemyDead: return "EnemyDead";
    case CV_EventType::WearEquipChange: return "WearEquipChange";
    case CV_EventType::OfflineRewardGot: return "OfflineRewardGot";
    case CV_EventType::YuQiUnlock: return "YuQiUnlock";
    case CV_EventType::YuQiBurst: return "YuQiBurst";
    case CV_EventType::EquipStrong: return "EquipStrong";
    case CV_EventType::WuXueRedTimeToRefresh: return "WuXueRedTimeToRefresh";
    case CV_EventType::WorldRankDataRefresh: return "WorldRankDataRefresh";
    case CV_EventType::WxUserInfoShouQuan: return "WxUserInfoShouQuan";
    // The text follows the identifier letter for letter, so it ends in "Chang" here and for
    // CangJingItemStateChang, but in "Change" for LingLongItemStateChange. A comparison by name
    // has to use the exact spelling.
    case CV_EventType::YanWuItemStateChang: return "YanWuItemStateChang";
    case CV_EventType::BuyZhenWuShenQi: return "BuyZhenWuShenQi";
    case CV_EventType::YaoQingRewardGot: return "YaoQingRewardGot";
    case CV_EventType::CangJingItemStateChang: return "CangJingItemStateChang";
    case CV_EventType::ZJShiLianSwitchChallengeBoss: return "ZJShiLianSwitchChallengeBoss";
    case CV_EventType::LingLongItemStateChange: return "LingLongItemStateChange";
    case CV_EventType::YuanBaoShopItemStateChange: return "YuanBaoShopItemStateChange";
    case CV_EventType::TeQuanLvUpgrade: return "TeQuanLvUpgrade";
    case CV_EventType::ShiLiGetReward: return "ShiLiGetReward";
    case CV_EventType::WuLinDaHuiNextDay: return "WuLinDaHuiNextDay";
    case CV_EventType::ShiLiNextDay: return "ShiLiNextDay";
  }
  // Reached by a number cast to the type that no case handles, which the fixed underlying type
  // permits: 50 gives "50" and -1 gives "-1". A member lacking a case would also end here and show
  // its number instead of its name.
  return std::to_string(static_cast<int>(type));
}
