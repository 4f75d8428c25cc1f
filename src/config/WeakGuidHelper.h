/*
 * Declares the weak-guide table and its reader, which needs no index because ids give row
 * positions directly.
 */
#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

// None is 0, so a value-initialised arrow_dir starts as None.
enum class EGuidArrowDir : int { None = 0, AppointRight = 1, AppointLeft = 2, AppointUpLeft = 3, AppointUpRight = 4 };

struct WeakGuidHelperConfig {
  int index = 0;
  EGuidArrowDir arrow_dir{};
  bool is_use_target_path = false;
  std::string target_path;
  CONFIG_FIELDS(WeakGuidHelperConfig, index, arrow_dir, is_use_target_path, target_path)
};

struct WeakGuidHelperRoot {
  std::vector<WeakGuidHelperConfig> root;
};

class WeakGuidHelper : public TableHelper<WeakGuidHelperRoot> {
 public:
  std::string GetJsonPath() const override;

  // Row id - 1; an id outside the table is an error.
  EGuidArrowDir GetArrowDir(int id) const;
  bool IsUsePath(int id) const;
  // Returned whatever IsUsePath says; the caller has to combine the two.
  std::string GetTargetPath(int id) const;
};
