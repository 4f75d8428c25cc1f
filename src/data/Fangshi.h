#pragma once
// The three market stalls: opened or closed, and their levels.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/BassData.h"

class FangshiHelper;
class FangshiLvHelper;

struct FangshiDataItem {
  int32_t id = 0;
  int32_t lv = 0;
  DATA_FIELDS(FangshiDataItem, id, lv)
};

struct FangshiData {
  // Entry i is the stall with id i + 1.
  std::vector<FangshiDataItem> data{FangshiDataItem{}, FangshiDataItem{}, FangshiDataItem{}};
  int64_t get_time = 0;
  DATA_FIELDS(FangshiData, data, get_time)
};

class Fangshi : public BassData {
 public:
  static constexpr int32_t kStallCount = 3;

  FangshiData _Data;
  // The game clock in whole seconds since 1970 (UTC) at the last payment; not saved.
  int64_t get_time = 0;

  DataEnum GetId() const override { return DataEnum::Fangshi; }
  std::string InitData() override {
    _Data = FangshiData{};
    return data_record::Write(_Data);
  }

  // The stall record of a stall id (1 to 3).
  const FangshiDataItem& GetDataById(int32_t id) const;
  int32_t GetLv(int32_t id) const { return GetDataById(id).lv; }
  void Save() { SaveRecord(_Data); }

  // Opens a closed stall for its price in silver.
  bool OpenFangshi(int32_t id);
  // One level up for the materials of the next level row.
  bool LvupFangshi(int32_t id);
  // Open, below its last level, and every material of the next level is held.
  bool IsLvupReady(int32_t id) const;
  // The payment step of the registry's one-second tick: at most one second of income per call.
  virtual void GetAwardFromTime();
  // Silver per second of all opened stalls with the artifact factor.
  int32_t GetAllAwardCnt() const;
  // The red dot of the market button (type is not read).
  bool CheckRed(const std::string& type) override;

  std::string DocumentText() const override { return data_record::Write(_Data); }

 protected:
  // A stored list of fewer than three stalls is padded with closed ones.
  bool ReadDocument(const std::string& text, std::string& error) override;
  void AfterLoad() override;

 private:
  // The five (material id, count) pairs of the step from `curLv`, those with id and count not 0.
  std::vector<std::pair<int, int>> LvupMaterials(int32_t id, int32_t curLv) const;
  // Silver per second of the opened stalls, without the artifact factor.
  int64_t OpenedIncome() const;
};
