#pragma once
#include <string>
#include <vector>

#include "config/HelperBase.h"

struct DramaHelperItem {
  int id = 0;
  std::string show;
  CONFIG_FIELDS(DramaHelperItem, id, show)
};

struct DramaHelperRoot {
  std::vector<DramaHelperItem> root;
};

// The story pages. Not registered and without a table key of its own, so the registry never
// hands it out; its pages stay empty unless its owner fills `config`.
class DramaHelper : public HelperBase {
 public:

  // The text of the page at a 0-based index (an index outside the pages is an error).
  std::string GetShow(int index) const;
  DramaHelperRoot config;
};
