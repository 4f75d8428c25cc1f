#pragma once
// The martial arts the hero has learned, in five kinds, each with its level and attribute values.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"

struct WuXueItemData {
  int32_t id = 0;
  int32_t lv = 0;
  int32_t curAttribute1Value = 0;
  int32_t curAttribute2Value = 0;
  int32_t curAttribute3Value = 0;
  std::string lastResume;
  std::string lastlastResume;
  DATA_FIELDS(WuXueItemData, id, lv, curAttribute1Value, curAttribute2Value, curAttribute3Value, lastResume,
              lastlastResume)
};

struct WuXueData {
  using List = std::vector<std::shared_ptr<WuXueItemData>>;
  List dao;
  List jian;
  List qiang;
  List neiGong;
  List qingGong;
  std::vector<int32_t> learnRedWuXue;
  int32_t equipWeaponWuXueId = 0;
  int32_t equipNeiGongWuXueId = 0;
  int32_t equipQingGongWuXueId = 0;
  bool jianRed = false;
  bool qiangRed = false;
  bool daoRed = false;
  bool qingGongRed = false;
  bool neiGongRed = false;
  std::vector<int32_t> wuXueReds;
  DATA_FIELDS(WuXueData, dao, jian, qiang, neiGong, qingGong, learnRedWuXue, equipWeaponWuXueId, equipNeiGongWuXueId,
              equipQingGongWuXueId, jianRed, qiangRed, daoRed, qingGongRed, neiGongRed, wuXueReds)
};

class WuXue : public BassData {
 public:
  WuXueData _Data;
  // Art id -> record, the same records as in the five lists.
  std::unordered_map<int32_t, std::shared_ptr<WuXueItemData>> dic;
  // The ids of `dic` in the order the records entered it.
  std::vector<int32_t> dicOrder;
  std::vector<int32_t> canUpgradeList;
  // The tab the martial-arts panel last showed; kept for the process only.
  int32_t TapGroupIndex = 0;

  DataEnum GetId() const override { return DataEnum::WuXue; }
  std::string InitData() override;

  std::shared_ptr<WuXueItemData> GetWuXue(int32_t id) const;
  bool Contains(int32_t id) const { return dic.count(id) != 0; }
  bool IsHaveWuXue(int32_t id) const { return Contains(id); }
  int32_t GetWuXueLevel(int32_t id) const;
  // The stored list of a kind (Jian and any value that is no other kind give the sword list);
  // with isNeedSort the stored list itself is sorted first: the kind's active art, then by id.
  WuXueData::List& GetWuXueList(EWuXueType type, bool isNeedSort);
  bool IsHaveWuXueType(EWuXueType type) { return !GetWuXueList(type, false).empty(); }
  std::vector<std::shared_ptr<WuXueItemData>> GetAllWuXue() const;
  // The active weapon art; 0 becomes the default art first (not saved).
  int32_t GetSafeQiYongWeaponWuXue();
  int32_t GetQiYongNeiGongWuXueId() const { return _Data.equipNeiGongWuXueId; }
  int32_t GetQiYongQingGoangWuXueId() const { return _Data.equipQingGongWuXueId; }
  const std::vector<int32_t>& GetRedQualityWuXue() const { return _Data.learnRedWuXue; }
  bool ContainRedWuXue(int32_t id) const;
  void Save() { SaveRecord(_Data); }

  // The martial-art upgrade re-check of the registry's one-second tick; its rules come with
  // the martial-art rules.
  virtual void CheckUpgradeDirty() {}

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, WuXueData{}, text, error);
  }
  void AfterLoad() override;

 private:
  void RebuildDic();
};
