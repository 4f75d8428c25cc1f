#pragma once
// The three market stalls: opened or closed, and their levels.
#include <cstdint>
#include <string>
#include <vector>

#include "data/BassData.h"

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

  // The market-stall income of the registry's one-second tick; its rules come with the
  // market-stall rules.
  virtual void GetAwardFromTime() {}

  std::string DocumentText() const override { return data_record::Write(_Data); }

 protected:
  bool ReadDocument(const std::string& text, std::string& error) override;
  void AfterLoad() override;
};
