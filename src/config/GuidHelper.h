#pragma once
#include <string>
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
};
