#pragma once
// The privilege level, the packages claimed, and the privileges of the current level.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"

struct TeQuanData {
  int32_t teQuanLv = 0;
  std::vector<int32_t> alreadyGetTeQuanList;
  DATA_FIELDS(TeQuanData, teQuanLv, alreadyGetTeQuanList)
};

class TeQuan : public BassData {
 public:
  TeQuanData _Data;
  // Kind -> value of the current level's privileges (levels do not add up).
  std::map<ETeQuanType, int32_t> haveTeQuan;

  DataEnum GetId() const override { return DataEnum::TeQuan; }
  std::string InitData() override;
  // "": some reached level's package is unclaimed; a level's number: its package is unclaimed.
  bool CheckRed(const std::string& type) override;

  int32_t GetTeQuanLv() const { return _Data.teQuanLv; }
  bool IsAlreadyGetPackage(int32_t lv) const;
  // 0 when the level grants the kind nothing; a FixedValue kind as it stands, any other value
  // type in hundredths.
  float GetTeQuanAdd(ETeQuanType type) const;
  // The level whose package the privilege panel offers first: the highest unclaimed one.
  int32_t GetCanRewardMaxLv() const;
  // Rises as many levels as the privilege experience covers, spending it; with
  // isShowUpgradePanel the level-up panel opens once. False when nothing rose.
  bool CheckUpgrade(bool isShowUpgradePanel);
  // Claims a level's gift package; false for a level outside the table or claimed before.
  bool GetPackageReward(int32_t lv);
  void Save() { SaveRecord(_Data); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, TeQuanData{}, text, error);
  }
  void AfterLoad() override { RebuildTeQuan(); }

 private:
  void RebuildTeQuan();
};
