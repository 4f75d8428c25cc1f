#pragma once
// The parameter table: the game's single-valued design constants as decimal texts under text
// keys. Every getter reads the text again and parses it without the locale; a missing key or
// a text that does not read as the getter's type is an error.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/TextMapHelper.h"

struct CanshuItem {
  std::string key;
  std::string value;
  CONFIG_FIELDS(CanshuItem, key, value)
};

struct CanshuRoot {
  std::vector<CanshuItem> root;
};

// Integer texts: blanks, an optional sign, decimal digits, blanks; within 32 bits.
std::optional<int> ParseParameterInt(std::string_view text);
// Real texts: blanks, a decimal number with "." as the point (optional sign and exponent),
// blanks; read directly in single precision.
std::optional<float> ParseParameterFloat(std::string_view text);

enum class ParameterType { Int, Float };

struct ParameterKey {
  const char* key;
  ParameterType type;
};

class CanshuHelper : public TextMapHelper<CanshuRoot> {
 public:
  std::string GetJsonPath() const override;

  std::string GetValue(const std::string& key) const;
  int GetValueParse(const std::string& key) const;

  // Every key the game reads, with its type (for the content check).
  static const std::vector<ParameterKey>& ParameterKeys();

  int GetAdvertId() const;
  int GetYuQiBrustTime() const;
  float GetCriticalHarmNum() const;
  int GetDefaultWeaponEquipId() const;
  int GetDefaultWuXueId() const;
  int GetWuXueMaxLv() const;
  float GetRestartAutoAtkInterval() const;
  int GetRefreshCntRecoverTime() const;
  int GetRefreshCntRecoverMax() const;
  int GetRefreshGetShopCnt() const;
  int GetShopLockMaxCnt() const;
  int GetOfflineRewardStartTime() const;
  int GetYuQiOfflineRewardRatio() const;
  int GetOfflineRewardTimeUpLimit() const;
  int GetBaFangLaiCaiRewardNum() const;
  int GetBaFangLaiCaiDownLimit() const;
  int GetBaFangLaiCaiUpLimit() const;
  int GetYuQiUnlockLv() const;
  int GetPassLvId() const;
  int GetDuiJueRandHarmDownLimit() const;
  int GetDuiJueRandHarmUpLimit() const;
  float GetDuiJueRandCriticalDownLimit() const;
  float GetDuiJueRandCriticalUpLimit() const;
  int GetDuiJueRandAtkSpeedDownLimit() const;
  int GetDuiJueRandAtkSpeedUpLimit() const;
  float GetDuiJueRandWinRatioDownLimit() const;
  float GetDuiJueRandWinRatioUpLimit() const;
  int GetDuiJueRandWinCntDownLimit() const;
  int GetDuiJueRandWinCntUpLimit() const;
  int GetDuiJueFreeCntEveryday() const;
  int GetDuiJueAdsCntEveryday() const;
  int GetDuiJueWinRewardItemId() const;
  int GetDuiJueWinRewardItemCnt() const;
  int GetYanWuHuiShouPricePercent() const;
  int GetDuiJueAllowEnterPower() const;
  int GetRankRewardWeekTime() const;
  int GetRankRewardClockTime() const;
  int GetRankRewardCanGetTime() const;
  int GetDuiJueFailCntToBaoDi() const;
  int GetDuiJueBaoDiOffsetHarm() const;
  int GetDuiJueBaoDiOffsetCritical() const;
  int GetDuiJueBaoDiOffsetAtkSpeed() const;
  int GetBaFangTalentFanBeiLimit() const;
  int GetShiLiValue() const;
  int GetShiLianWindowDialogShowInterval() const;
  int GetShiLianWindowDialogShowDuration() const;
  int GetShiLianChallengeDialogShowInterval() const;
  int GetShiLianChallengeDialogShowDuration() const;
  int GetShiLianChallengeDaZhaoDialogShowDuration() const;
  int GetWuLinDaHuiRewardWeek() const;
  int GetWuLinDaHuiRewardDuration() const;
  int GetLingLongTaUnlockNeedItemId() const;
  int GetShiLiRewardWeek() const;

 private:
  int ReadInt(const char* key) const;
  float ReadFloat(const char* key) const;
};
