#pragma once
// How far the player has come in the tutorial guide, and whether the opening story was shown.
// The step 100000 means the tutorial is over.
#include <cstdint>
#include <string>
#include <utility>

#include "data/BassData.h"

struct GuidDataItem {
  int32_t id = 0;
  bool isNew = true;
  DATA_FIELDS(GuidDataItem, id, isNew)
};

class Guid : public BassData {
 public:
  GuidDataItem _Data;

  DataEnum GetId() const override { return DataEnum::Guid; }
  std::string InitData() override {
    _Data.id = 0;
    _Data.isNew = true;
    return data_record::Write(_Data);
  }

  // A new player starts the guide at step 1.
  void CtorLastCheck() override;
  // Whether this process's post-load check found a new player's document (it clears the
  // stored flag at once, so this is the one place that still knows); answered true once.
  bool TakeFreshDocument() { return std::exchange(freshDocument_, false); }

  int32_t GetCurId() const { return _Data.id; }
  // Reports the step being left ("Guid", the old step), moves one step on, saves, raises
  // FlushGuideFinish and answers the new step.
  int32_t NextId();
  void SetId(int32_t id);
  // The tutorial is over (any level boss beaten).
  void SkipAll();
  // The opening story was shown.
  void FinishNew();
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, GuidDataItem{}, text, error);
  }

 private:
  bool freshDocument_ = false;
};
