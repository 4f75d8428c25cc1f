#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "config/HelperBase.h"

// The feature a help button belongs to.
enum class ESystemHelpType : int { None = 0, ZJShiLian = 1, Attribute = 2 };

struct SystemHelpAppointItem {
  ESystemHelpType system{};
  int help_id = 0;
  std::string title;
  CONFIG_FIELDS(SystemHelpAppointItem, system, help_id, title)
};

struct SystemHelpAppointRoot {
  std::vector<SystemHelpAppointItem> root;
};

class SystemHelpAppointHelper : public TableHelper<SystemHelpAppointRoot> {
 public:
  std::string GetJsonPath() const override;

  // A help type without a row is an error.
  int GetHelpID(ESystemHelpType sysType) const;
  std::string GetTitle(ESystemHelpType sysType) const;

  // system -> row position
  std::unordered_map<ESystemHelpType, int> dic;

 protected:
  void BuildIndexes() override;
};
