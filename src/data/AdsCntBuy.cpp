/*
 * Keeps the counts in an unsorted list: the first use of an id appends an entry with 1, later uses
 * raise it, and each use is saved.
 */
#include "data/AdsCntBuy.h"

void AdsCntBuy::AddCnt(int32_t id) {
  bool found = false;
  for (AdsCntBuyItem& item : _data.data)
    if (item.id == id) {
      item.cnt += 1;
      found = true;
      break;
    }
  if (!found) _data.data.push_back(AdsCntBuyItem{id, 1});
  Save();
}

int32_t AdsCntBuy::GetCnt(int32_t id) const {
  for (const AdsCntBuyItem& item : _data.data)
    if (item.id == id) return item.cnt;
  return 0;
}
