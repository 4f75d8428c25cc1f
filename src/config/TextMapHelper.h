#pragma once
// Readers whose rows are key/value texts (the three text tables and the parameter table):
// `_map` from key to value, where the first row of a repeated key wins.
#include <string>
#include <unordered_map>

#include "config/HelperBase.h"
#include "config/TableLookup.h"

template <typename Root>
class TextMapHelper : public TableHelper<Root> {
 public:
  using Row = typename TableHelper<Root>::Row;

  std::unordered_map<std::string, std::string> _map;

  void ResetMap() {
    _map.clear();
    BuildTextMap(_map, this->config.root, &Row::key, &Row::value);
  }

 protected:
  void BuildIndexes() override { ResetMap(); }
};

// A text table: a key without an entry is shown as the key itself.
template <typename Root>
class LangTableHelper : public TextMapHelper<Root> {
 public:
  std::string GetLang(const std::string& key) const {
    auto it = this->_map.find(key);
    return it == this->_map.end() ? key : it->second;
  }
};
