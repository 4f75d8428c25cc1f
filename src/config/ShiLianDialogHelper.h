#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct ShiLianDialogConfig {
  int id = 0;
  int dialog_id = 0;
  std::string dialog;
  CONFIG_FIELDS(ShiLianDialogConfig, id, dialog_id, dialog)
};

struct ShiLianDialogRoot {
  std::vector<ShiLianDialogConfig> root;
};

class ShiLianDialogHelper : public TableHelper<ShiLianDialogRoot> {
 public:
  std::string GetJsonPath() const override;

  // One line of group `sayId` drawn at random; empty for a group without lines.
  std::string GetDialog(int sayId) const;

  // dialog_id -> its rows' positions in file order
  std::unordered_map<int, std::vector<int>> dic;

 protected:
  void BuildIndexes() override;
};
