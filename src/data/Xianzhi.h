#pragma once
// The unlock-condition counters: one per row of the counter table, some counted by the game,
// some read live from other modules.
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"

struct XianzhiItem {
  int32_t id = 0;
  int32_t cnt = 0;
  DATA_FIELDS(XianzhiItem, id, cnt)
};

struct XianzhiRoot {
  int32_t day = 0;
  std::vector<XianzhiItem> _list;
  DATA_FIELDS(XianzhiRoot, day, _list)
};

class Xianzhi : public BassData {
 public:
  XianzhiRoot _Data;

  DataEnum GetId() const override { return DataEnum::Xianzhi; }
  std::string InitData() override;

  // The counter's value: live from its module for ids 6, 7, 9-13, 15, 16, else the stored
  // count; 0 past the stored list.
  int32_t GetXianzhiValue(XianZhiEnum XianziId) const;
  // Adds to a counter's slot, saves, and (except for the days played) runs the unlock pass of
  // the features that count it. A counter outside the list is dropped with a warning.
  void FinishValue(XianZhiEnum XianziId, int32_t Value);
  // The daily reset: the counters marked daily_reset go to 0, the days played go up by one.
  void NextDay() override;
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, XianzhiRoot{}, text, error);
  }
  void AfterLoad() override;
};
