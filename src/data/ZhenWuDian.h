#pragma once
// The rebirth hall: the statistics of the runs (time played, fastest full clear, best Power,
// number of full clears) and the artifacts the player owns, which outlive every rebirth.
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
    return data_record::Write(_Data);
  }

  int32_t GetPassLvCnt() const { return _Data.passLvCnt; }
  int64_t GetGameTime() const { return _Data.gameTime + _Data.extraTime; }
  int64_t GetFastTime() const { return _Data.fastPassTime; }
  int64_t GetMaxPower() const { return _Data.maxPower; }
  bool GetRestartState() const { return _Data.restartState; }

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
  void Save() { SaveRecord(_Data); }

  // The rebirth hook (the first one of PlayerData::Restart); its rules come with the rebirth
  // hall's rules.
  virtual void Restart() {}
  // The full clear of a run (also run by the feature unlocks' post-load check); its rules come
  // with the rebirth hall's rules.
  virtual void PassLevel() {}

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, ZhenWuDianData{}, text, error);
  }
  void AfterLoad() override { DispatchShenQi(); }

 private:
  void DispatchShenQi();
  void IndexSlot(int32_t id, EShenQiEffectType type);
};
