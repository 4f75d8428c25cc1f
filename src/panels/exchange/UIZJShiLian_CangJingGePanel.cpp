#include "panels/exchange/UIZJShiLian_CangJingGePanel.h"

#include <algorithm>

#include "config/CangJingGeHelper.h"
#include "config/HelperMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/exchange/UICangJingGeItem.h"

REGISTER_COMPONENT(UIZJShiLian_CangJingGePanel, engine::Component) {
  type.Field("itemView", &UIZJShiLian_CangJingGePanel::itemView);
  type.Field("pref", &UIZJShiLian_CangJingGePanel::pref);
  type.Field("createCD", &UIZJShiLian_CangJingGePanel::createCD);
}

void UIZJShiLian_CangJingGePanel::Init() {
  createLen = HelperMgr::Get<CangJingGeHelper>().GetLen();
  ticker_ = RowTicker(RowTicker::Clock::Scaled, createCD);
  // The pavilion always asks for its first row; the content check keeps the table non-empty,
  // and an empty one only logs when that row is due.
  ticker_.Start(std::max(createLen, 1), [this](int index) { CreateItem(index); }, false);
}

void UIZJShiLian_CangJingGePanel::Update() { ticker_.Tick(); }

void UIZJShiLian_CangJingGePanel::CreateItem(int index) {
  if (index >= createLen) {
    engine::Log::Error("UIZJShiLian_CangJingGePanel: the table \"Config/cang_jing_ge_cf.json\" has no row " +
                       std::to_string(index) + "; the pavilion stays empty");
    return;
  }
  engine::GameObject* parent = itemView.IsLive() && itemView->content.IsLive() ? itemView->content->gameObject() : gameObject();
  engine::GameObject* row = pref ? engine::Instantiate(*pref, parent) : nullptr;
  auto* item = row ? row->GetComponent<UICangJingGeItem>() : nullptr;
  if (!item) {
    engine::Log::Error("UIZJShiLian_CangJingGePanel: the row template gives no UICangJingGeItem");
    if (row) engine::GameObject::Destroy(row);
    return;
  }
  item->Init(HelperMgr::Get<CangJingGeHelper>().GetShopIdByIndex(index), this);
  // Named by position, so automation can reach each row by path.
  row->SetName("Item" + std::to_string(index));
  row->SetActive(true);
}
