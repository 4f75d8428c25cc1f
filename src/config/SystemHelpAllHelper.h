#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct SystemHelpAllItem {
  int id = 0;
  std::string say;
  CONFIG_FIELDS(SystemHelpAllItem, id, say)
};

struct SystemHelpAllRoot {
  std::vector<SystemHelpAllItem> root;
};

class SystemHelpAllHelper : public TableHelper<SystemHelpAllRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row id - 1; an id outside the table is an error.
  std::string GetText(int id) const;
};
