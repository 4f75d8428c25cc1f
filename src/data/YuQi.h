#pragma once
// The automatic attack: its level, whether it is unlocked, and the burst running now.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct YuQiData {
  int32_t lv = 1;
  bool isUnlock = false;
  DATA_FIELDS(YuQiData, lv, isUnlock)
};

class YuQi : public BassData {
 public:
  YuQiData _Data;
  // Seconds of burst left; not saved, so a new process starts idle.
  int32_t burstTime = 0;

  DataEnum GetId() const override { return DataEnum::YuQi; }
  std::string InitData() override {
    _Data = YuQiData{};
    burstTime = 0;
    return data_record::Write(_Data);
  }

  bool IsUnlock() const { return _Data.isUnlock; }
  int32_t GetLevel() const { return _Data.lv; }
  bool IsInBursting() const { return burstTime > 0; }
  int32_t GetBurstingReleaseTime() const { return burstTime; }
  void Save() { SaveRecord(_Data); }

  // Unlocks the feature and spends the stored experience at once.
  void Unlock();
  // Rises as many levels as the experience pays for; saves also when none was gained.
  void CheckUpgrade();
  // A burst of talent + privilege + parameter seconds; a running burst is replaced.
  void StartBurst();
  // One second of online time: the burst counts down.
  void Update();
  // Attacks per second (0 while locked): the burst rate during a burst, else the normal one.
  float GetYuQiAtkSpeed() const;
  float GetNormalAtkSpeed() const;

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, YuQiData{}, text, error);
  }
};
