#pragma once
// The hero's place on the ladder of levels: the level played, the kills towards its bounty,
// whether the last level was cleared in this run, and the fight background shown.
#include <cstdint>
#include <string>

#include "data/BassData.h"

struct LevelData {
  int32_t curLevel = 1;
  int32_t catchCnt = 0;
  bool isPassLv = false;
  int32_t fightBgId = 1;
  DATA_FIELDS(LevelData, curLevel, catchCnt, isPassLv, fightBgId)
};

class Level : public BassData {
 public:
  LevelData _Data;
  // Fight backgrounds run from 1 to 11.
  const int32_t maxBGId = 11;

  DataEnum GetId() const override { return DataEnum::Level; }
  std::string InitData() override {
    _Data = LevelData{};
    return data_record::Write(_Data);
  }

  int32_t GetCurLevel() const { return _Data.curLevel; }
  int32_t GetCatch() const { return _Data.catchCnt; }
  bool IsPassLv() const { return _Data.isPassLv; }
  // One kill of the level's monster: counts it and pays the bounty every target kills. A level
  // without a bounty counts nothing.
  void AddCatchCnt(int32_t catchEnemyId);
  // The level's boss was beaten: the next level, or on the last one the full clear. Answers
  // the level now played.
  int32_t NextLevel();
  // Levels beaten over all runs: this run's plus a whole ladder per earlier full clear.
  int32_t GetAllPassLevel() const;
  // The stored id clamped to 1..11.
  int32_t GetFightBGId() const;
  // The next background (after 11 the first); neither saves.
  void NextFightBGId();
  void ResetBGId() { _Data.fightBgId = 1; }
  void Save() { SaveRecord(_Data); }

  // The rebirth hook (called by PlayerData::Restart after the currency's): level 1 on the
  // next background.
  virtual void Restart();

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, LevelData{}, text, error);
  }
};
