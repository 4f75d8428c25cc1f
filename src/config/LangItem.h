#pragma once
#include <string>
#include <vector>

#include "config/TableRecord.h"

// A row of the interface text tables lang1, lang2 and lang3.
struct LangItem {
  std::string key;
  std::string value;
  CONFIG_FIELDS(LangItem, key, value)
};

struct LangRoot {
  std::vector<LangItem> root;
};
