#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct GonggaoItem {
  int id = 0;
  std::string say;
  CONFIG_FIELDS(GonggaoItem, id, say)
};

struct GonggaoRoot {
  std::vector<GonggaoItem> root;
};

class GonggaoHelper : public TableHelper<GonggaoRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row id - 1; an id outside the table is an error.
  std::string GetText(int id) const;
  int GetLen() const;
  std::string GetLastText() const;
};
