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

// The lines of the opening story, in the order they appear.
class DramaHelper : public TableHelper<DramaHelperRoot> {
 public:
  std::string GetJsonPath() const override;

  // The text of the line at a 0-based index (an index outside the lines is an error).
  std::string GetShow(int index) const;
};
