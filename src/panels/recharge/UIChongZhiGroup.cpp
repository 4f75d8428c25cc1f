/*
 * Shows up to one group's worth of table rows, starting just after the last row already placed.
 * Both group types share Fill and differ only in the row type and in the table that gives the
 * length.
 */
#include "panels/recharge/UIChongZhiGroup.h"

#include "config/ChongZhiDangHelper.h"
#include "config/HelperMgr.h"
#include "config/YuanBaoShopHelper.h"
#include "engine/reflect/Fields.h"
#include "panels/recharge/UIChongZhiShopItem.h"
#include "panels/recharge/UIYuanBaoShopItem.h"

REGISTER_COMPONENT(UIChongZhiGroup, engine::Component) { type.Field("items", &UIChongZhiGroup::items); }
REGISTER_COMPONENT(UIYuanBaoGroup, engine::Component) { type.Field("items", &UIYuanBaoGroup::items); }

namespace {
template <typename Row>
void Fill(std::vector<engine::Ref<Row>>& items, int startIndex, int len) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].IsLive()) continue;
    const int row = startIndex + 1 + static_cast<int>(i);
    // With len 7, a group given startIndex 5 asks for rows 6, 7 and 8: row 6 is filled, the other
    // two are hidden without Init.
    if (row >= len) {
      items[i]->gameObject()->SetActive(false);
      continue;
    }
    items[i]->Init(row);
    items[i]->gameObject()->SetActive(true);
  }
}
}  // namespace

void UIChongZhiGroup::Init(int startIndex) { Fill(items, startIndex, HelperMgr::Get<ChongZhiDangHelper>().GetLen()); }

void UIYuanBaoGroup::Init(int startIndex) { Fill(items, startIndex, HelperMgr::Get<YuanBaoShopHelper>().GetLen()); }
