#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct GuidConfig {
  int index = 0;
  int stage = 0;
  int weak_guid_id = 0;
  bool is_show_shouzhi = false;
  XianZhiEnum xianzhi_id{};
  int xianzhi_value = 0;
  ESystemType refer_system{};
  std::string target_path;
  std::string tip;
  int tip_hide_xianzhi_id = 0;
  int tip_hide_xianzhi_value = 0;
  CONFIG_FIELDS(GuidConfig, index, stage, weak_guid_id, is_show_shouzhi, xianzhi_id, xianzhi_value,
               refer_system, target_path, tip, tip_hide_xianzhi_id, tip_hide_xianzhi_value)
};

struct GuidRoot {
  std::vector<GuidConfig> root;
};

class GuidHelper : public TableHelper<GuidRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row id - 1 by step id; a step outside the table is an error unless stated.
  int GetWeakGuidId(int id) const;
  ESystemType GetReferSystem(int id) const;
  std::string GetTargetPath(int id) const;
  XianZhiEnum GetXianZhiId(int id) const;
  int GetXianZhiValue(int id) const;
  bool IsShowShouZhi(int id) const;
  std::string GetTip(int id) const;
  int GetHideTipXianZhiId(int id) const;
  int GetHideTipXianZhiValue(int id) const;
  // The step's stage; 1 for a step outside the table.
  int GetStage(int id) const;
  // The first step of the step's stage.
  int GetStateFirst(int id) const;
  bool CheckMax(int id) const;

  // stage -> the index values of its steps in file order
  std::unordered_map<int, std::vector<int>> stageDic;

 protected:
  void BuildIndexes() override;
};
