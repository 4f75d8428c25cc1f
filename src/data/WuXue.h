#pragma once
// The martial arts the hero has learned, in five kinds, each with its level and attribute values.
#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <optional>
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
  // Guarantees a sword art (the default art) and an active weapon art.
  void CtorLastCheck() override;
  bool CheckRed(const std::string& type) override;
  bool RunRed(const std::string& type) override;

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

  // --- Attribute sums read by the attribute totals (sums stop at the 32-bit bounds) ---
  int32_t GetQiYongWeaponWuXueAttribute(EAttribute attrId);
  int32_t GetQiYongQingGongAttribute(EAttribute attrId) const;
  int32_t GetQiYongNeiGongAttribute(EAttribute attrId) const;
  int32_t GetWuXueTotalAttribute(EWuXueType wuXueType, EAttribute attrId) const;
  int32_t GetAllWuXueAttribute(EAttribute attribute) const;

  // --- Costs and requirement ---
  // The silver of the level-up from curLv (before the factor 1.05 of the payment); doubled
  // for lightness and inner arts.
  mpz_class GetUpgradeResume(int32_t id, int32_t curLv) const;
  // The same without the doubling: the cost text a level-up records.
  mpz_class GetUpgradeResumeNoType(int32_t id, int32_t curLv) const;
  // The root bone the art's next level needs (applies from need_genji_lv on).
  int32_t GetGenJiNeed(int32_t id) const;
  bool CheckWuXueUpgade(int32_t wuXueId) const;

  // --- Commands ---
  void AddWuXue(int32_t id, bool isTip, bool isAddNewState);
  void Upgrade(int32_t id, bool isNeedResume);
  void RefreshQiYongWeaponWuXue();
  void RefreshAppointQiYongWuXue(EWuXueType type);
  // The periodic re-check of the upgradeable arts (the registry's one-second tick).
  virtual void CheckUpgradeDirty();
  void AddRedItem(int32_t wuXueId);
  void SetRed(EWuXueType type, bool isRed);
  void Save() { SaveRecord(_Data); }
  // The imprint: one more book of the art for its quality's materials (the panel checks them).
  bool TaYinWuXue(int32_t curWuXueId);
  // A developer hook that does nothing.
  void GMSetJianyi() {}

  std::string DocumentText() const override { return data_record::Write(_Data); }

 protected:
  bool ReadDocument(const std::string& text, std::string& error) override;
  void AfterLoad() override;

 private:
  void RebuildDic();
  // The contribution of one learned art to an attribute (its first matching attribute id).
  int32_t Contribution(const WuXueItemData& rec, EAttribute attr) const;
  // What every upgrade test of one pass reads alike, read at its first use.
  struct PassTotals {
    std::optional<int64_t> genJi;
    std::optional<mpz_class> silver;
  };
  bool CheckWuXueUpgade(int32_t wuXueId, PassTotals& totals) const;
  // The attribute ids above 0 of the art's kind and quality.
  std::vector<int> AttributeIds(int32_t id) const;
};
