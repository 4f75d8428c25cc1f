#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/ConfigEnums.h"
#include "config/HelperBase.h"

struct TalentConfig {
  int id = 0;
  int talent_id = 0;
  ETalentType type_id{};
  std::string name;
  std::string desc;
  EValueType arg_type{};
  int arg = 0;
  int weight = 0;
  CONFIG_FIELDS(TalentConfig, id, talent_id, type_id, name, desc, arg_type, arg, weight)
};

struct TalentRoot {
  std::vector<TalentConfig> root;
};

class TalentHelper : public TableHelper<TalentRoot> {
 public:
  std::string GetJsonPath() const override;

  // By talent_id; a talent without a row is an error.
  int GetTalentArgValue(int id) const;
  ETalentType GetTalentType(int id) const;
  std::string GetTalentName(int id) const;
  std::string GetTalentDesc(int id) const;
  // The name in the colour of quality Red.
  std::string GetColorName(int id) const;
  int GetLen() const;
  int GetTalentIdByIndex(int index) const;
  // One talent drawn by weight, never the player's current first talent unless no other qualifies.
  int RandSingleTalent() const;
  // Up to `num` distinct talents drawn by weight, in the order drawn.
  std::vector<int> RandMultiTalent(int num) const;

  // talent_id -> row position; the sum of all weights (64 bits: row weights are 32-bit each)
  std::unordered_map<int, int> dic;
  int64_t totalWeight = 0;

 protected:
  void BuildIndexes() override;
};
