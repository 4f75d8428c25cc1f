#pragma once
// One open flag per feature of the feature table.
#include <map>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"

struct SystemOpenData {
  // Position i is the flag of feature id i + 1.
  std::vector<bool> data;
  DATA_FIELDS(SystemOpenData, data)
};

class SystemOpen : public BassData {
 public:
  SystemOpenData _data;
  // Feature id -> true once its unlock pop-up was queued; for the process only.
  std::map<int, bool> isPushWindowsDic;

  DataEnum GetId() const override { return DataEnum::SystemOpen; }
  std::string InitData() override;

  // A feature beyond the stored list counts as open.
  bool IsOpen(ESystemType systemType) const;
  bool IsPushWindows(ESystemType type) const;
  // The unlock pass for the features whose first condition counts `xianzhiEn`; its rules come
  // with the feature-unlock rules.
  virtual void XianzhiCallCheck(XianZhiEnum xianzhiEn) { (void)xianzhiEn; }
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, SystemOpenData{}, text, error);
  }
  void AfterLoad() override;
};
