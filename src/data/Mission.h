#pragma once
// The player's place in the main-line mission chain and the kills per enemy id.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/BassData.h"

struct DefeatEnemyProgressData {
  int32_t enemyId = 0;
  int32_t progress = 0;
  DATA_FIELDS(DefeatEnemyProgressData, enemyId, progress)
};

struct MissionData {
  int32_t curMissionId = 1;
  int32_t curMissionTarValue = 0;
  bool isAllFinish = false;
  std::vector<std::shared_ptr<DefeatEnemyProgressData>> defeatProgress;
  DATA_FIELDS(MissionData, curMissionId, curMissionTarValue, isAllFinish, defeatProgress)
};

class Mission : public BassData {
 public:
  MissionData _Data;
  // Enemy id -> kill record, the same records as in `defeatProgress`.
  std::unordered_map<int32_t, std::shared_ptr<DefeatEnemyProgressData>> defeatProgressDic;

  DataEnum GetId() const override { return DataEnum::Mission; }
  std::string InitData() override;
  // Whether the current mission is met; off while the mission bar is absent or the chain is
  // finished. The player looking clears nothing.
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override { return CheckRed(type); }

  int32_t GetCurMissionId() const { return _Data.curMissionId; }
  int32_t GetTarValue() const { return _Data.curMissionTarValue; }
  void SetTarValue(int32_t value);
  // One more kill of the enemy id (every enemy death, before EnemyDead is raised).
  void AddDefeatValue(int32_t enemyId);
  // Kills of the enemy id; 0 when none.
  int32_t GetDefeatValue(int32_t enemyId) const;
  // Whether the chain is finished; a finished chain that has grown since reads unfinished
  // again and drops its flag.
  bool CheckMissionDone();
  // The reward of the current mission was taken: the next mission, or the end of the chain.
  void NextMission();
  void SetAllFinishState(bool isAllFinish);
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, MissionData{}, text, error);
  }
  void AfterLoad() override;
};
