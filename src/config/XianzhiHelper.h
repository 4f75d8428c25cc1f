#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct XianzhiHelperItem {
  int id = 0;
  std::string need_txt;
  int daily_reset = 0;
  CONFIG_FIELDS(XianzhiHelperItem, id, need_txt, daily_reset)
};

struct XianzhiHelperRoot {
  std::vector<XianzhiHelperItem> root;
};

class XianzhiHelper : public TableHelper<XianzhiHelperRoot> {
 public:
  std::string GetJsonPath() const override;

  int GetXianzhiLen() const;
  // Row id - 1; a counter outside the table is an error.
  bool IsDailyReset(int id) const;
};
