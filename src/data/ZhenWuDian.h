#pragma once
// The rebirth hall: the statistics of the runs (time played, fastest full clear, best Power,
// number of full clears) and the artifacts the player owns, which outlive every rebirth.
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"

struct ZhenWuDianData {
  int64_t gameTime = 0;
  int64_t fastPassTime = std::numeric_limits<int64_t>::max();
  int64_t maxPower = 0;
  int32_t passLvCnt = 0;
  bool isCheckTime = false;
  int64_t extraTime = 0;
  bool restartState = false;
  std::vector<int32_t> shenQiList;
  DATA_FIELDS(ZhenWuDianData, gameTime, fastPassTime, maxPower, passLvCnt, isCheckTime, extraTime, restartState,
              shenQiList)
};

class ZhenWuDian : public BassData {
 public:
  ZhenWuDianData _Data;
  // Effect type -> the owned artifacts with that type in slot 1 or 2, each once; never None.
  std::map<EShenQiEffectType, std::vector<int32_t>> shenqiDic;
  int32_t saveTimer = 0;
  const int32_t saveCD = 5;

  DataEnum GetId() const override { return DataEnum::ZhenWuDian; }
  std::string InitData() override {
    _Data = ZhenWuDianData{};
    shenqiDic.clear();
    RebuildEffectSums();
    return data_record::Write(_Data);
  }
  // The one-time back-fill of the seconds of levels passed before the run clock existed.
  void CtorLastCheck() override;

  int32_t GetPassLvCnt() const { return _Data.passLvCnt; }
  int64_t GetGameTime() const { return _Data.gameTime + _Data.extraTime; }
  int64_t GetFastTime() const { return _Data.fastPassTime; }
  int64_t GetMaxPower() const { return _Data.maxPower; }
  bool GetRestartState() const { return _Data.restartState; }
  void ResetRestartState();

  // One second of online time: the run clock counts while the run is neither cleared nor past
  // the last level, and saves every saveCD seconds.
  void Update();
  // A full clear: the fastest time, the best Power, one more clear, then the duel and regional
  // bonuses.
  virtual void PassLevel();

  bool ContainShenQi(int32_t id) const;
  int32_t GetShenQiNum() const { return static_cast<int32_t>(_Data.shenQiList.size()); }
  const std::vector<int32_t>& GetCurAllShenqiList() const { return _Data.shenQiList; }
  bool ContainEffectTypeShenQi(EShenQiEffectType effectType) const;
  // The sum of that effect's values over the owned artifacts (twice for an artifact with both
  // slots of the type); the ratio is that sum x 0.01.
  int32_t GetShenQiEffectValueInt(EShenQiEffectType effectType) const;
  float GetShenQiEffectValueRatio(EShenQiEffectType effectType) const;
  // The AttributeAdd bonus of one attribute; the value type of the last matching slot decides
  // whether the sum is a ratio.
  float GetShenQiAttributeAdd(EAttribute attribute) const;
  // Buys with rebirth tokens (nothing taken when free); false for an owned artifact or too few
  // tokens.
  bool BuyShenQi(int32_t id, bool isFree);
  // Adds without payment or texts.
  void AddShenQi(int32_t shenqiId);
  // Gives up every artifact; the price of all but the first (the free one) is refunded.
  void ResetShenQiToInitState();
  void Save() { SaveRecord(_Data); }

  // The rebirth hook (the first one of PlayerData::Restart): a new run clock and the marker
  // of the welcome.
  virtual void Restart();

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, ZhenWuDianData{}, text, error);
  }
  void AfterLoad() override { DispatchShenQi(); }

 private:
  static constexpr size_t kEffectTypes = static_cast<size_t>(EShenQiEffectType::ZJShiLianHurtAddRatio) + 1;
  static constexpr size_t kAttributes = static_cast<size_t>(EAttribute::CriticalRatio) + 1;
  struct AttributeSum {
    int32_t sum = 0;
    EValueType valueType = EValueType::FixedValue;
  };

  void DispatchShenQi();
  // True when the slot newly indexed the type.
  bool IndexSlot(int32_t id, EShenQiEffectType type);
  // The fight reads the sums on every hit: they are kept ready, rebuilt from shenqiDic after
  // every change of the collection.
  void RebuildEffectSums();
  int32_t SumEffect(EShenQiEffectType effectType) const;
  AttributeSum SumAttribute(EAttribute attribute) const;

  std::array<int32_t, kEffectTypes> effectSums_{};
  std::array<AttributeSum, kAttributes> attributeSums_{};
};
