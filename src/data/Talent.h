#pragma once
// The talents the hero draws at each rebirth: passive bonuses of one kind and one value each.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"

struct TalentData {
  // A single talent of the older one-talent form; merged into the list when the module is built.
  int32_t curTalentId = 0;
  bool initTalentState = false;
  std::vector<int32_t> talentIdList;
  DATA_FIELDS(TalentData, curTalentId, initTalentState, talentIdList)
};

class Talent : public BassData {
 public:
  TalentData _Data;
  // Kind -> value of the held talents, rebuilt by the post-load check and after every draw.
  std::map<ETalentType, int32_t> haveTalents;

  DataEnum GetId() const override { return DataEnum::Talent; }
  std::string InitData() override {
    _Data = TalentData{};
    haveTalents.clear();
    return data_record::Write(_Data);
  }
  // Rebuilds the kind map from the held talents (a later talent of a kind replaces the value).
  void CtorLastCheck() override;

  bool ContainsTalent(ETalentType talentType) const { return haveTalents.count(talentType) != 0; }
  int32_t GetTalentValueInt(ETalentType type) const;
  float GetTalentValueFloat(ETalentType type) const;
  const std::vector<int32_t>& GetCurTalent() const { return _Data.talentIdList; }
  // The draw: one talent, or several with the privilege ChongRuGetTalentCntAdd.
  void RefreshTalentId();
  // The first draw of a player without talents who has a full clear and a run in progress,
  // with its floating text (the main panel calls it when it starts).
  void CheckTalentNeedRefresh();
  // The follow-up of a draw: the duel's extra advert attempts of a newly drawn talent.
  void InitTalent();
  // Debug: no talents.
  void RemoveTalent();
  void Save() { SaveRecord(_Data); }

  // The rebirth hook (after the levels' in PlayerData::Restart): a new draw.
  virtual void Restart() { RefreshTalentId(); }

  std::string DocumentText() const override { return data_record::Write(_Data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_Data, TalentData{}, text, error);
  }
  void AfterLoad() override;

 private:
  void RebuildTalents();
};
