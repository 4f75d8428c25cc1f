#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct LingLongTaConfig {
  int id = 0;
  int slot_id = 0;
  int layer = 0;
  int resume = 0;
  CONFIG_FIELDS(LingLongTaConfig, id, slot_id, layer, resume)
};

struct LingLongTaRoot {
  std::vector<LingLongTaConfig> root;
};

class LingLongTaHelper : public TableHelper<LingLongTaRoot> {
 public:
  std::string GetJsonPath() const override;

  // A slot without a row is an error.
  int GetResumeBySlogId(int slotId) const;
  bool IsSlotIdValid(int slotId) const;
  bool ContainSlotId(int slotId) const;
  // The slot before it in unlocking order: -1 for the first slot, -2 for an unknown slot.
  int GetLastSlotId(int slotId) const;
  int GetFirstSlotId() const;
  // -1 outside the rows.
  int GetSlotId(int index) const;

  // slot_id -> row position
  std::unordered_map<int, int> slotDic;

 protected:
  void BuildIndexes() override;
};
