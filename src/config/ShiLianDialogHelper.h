#pragma once
#include <string>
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
};
