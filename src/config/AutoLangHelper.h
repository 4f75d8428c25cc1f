#pragma once
#include <string>
#include <vector>

#include "config/TextMapHelper.h"

struct AutoLangItem {
  std::string key;
  std::string value;
  CONFIG_FIELDS(AutoLangItem, key, value)
};

struct AutoLangRoot {
  std::vector<AutoLangItem> root;
};

// The texts of the tables' text columns (names, descriptions, dialogue), read from lang1.
class AutoLangHelper : public LangTableHelper<AutoLangRoot> {
 public:
  std::string GetJsonPath() const override;
};
