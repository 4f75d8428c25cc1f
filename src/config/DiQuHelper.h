#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

struct DiQuConfig {
  int id = 0;
  std::string name;
  std::string nick;
  CONFIG_FIELDS(DiQuConfig, id, name, nick)
};

struct DiQuRoot {
  std::vector<DiQuConfig> root;
};

class DiQuHelper : public TableHelper<DiQuRoot> {
 public:
  std::string GetJsonPath() const override;

  int GetLen() const;
  // Row id - 1; an id outside the table is an error.
  std::string GetNameById(int id) const;
  std::string GetNickById(int id) const;
  // The id of the region whose raw name is `province`; 0 when none.
  int GetIdByProvince(const std::string& province) const;

  // raw name -> row position
  std::unordered_map<std::string, int> dic;

 protected:
  void BuildIndexes() override;
};
