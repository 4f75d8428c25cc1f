#pragma once

// One item (or currency) id with a count, as the readers hand out cost and reward lists.
struct ItemData {
  int itemId = 0;
  int cnt = 0;

  bool operator==(const ItemData&) const = default;
};
