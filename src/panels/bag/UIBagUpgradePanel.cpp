/*
 * Shows what the next bag level gives and costs, then asks the bag data to perform the upgrade.
 * Init stores the caller's callback, reads the config row one level above the current one and
 * builds a row for each material in use. A confirmed tap runs that callback and destroys the
 * dialog.
 */
#include "panels/bag/UIBagUpgradePanel.h"

#include <string>
#include <utility>

#include "config/BagLevelHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "panels/bag/BagAccess.h"
#include "panels/bag/UIBagUpgradeItem.h"

REGISTER_COMPONENT(UIBagUpgradePanel, engine::Component) {
  type.Field("txtCapacity", &UIBagUpgradePanel::txtCapacity);
  type.Field("txtNeedResume", &UIBagUpgradePanel::txtNeedResume);
  type.Field("matPref", &UIBagUpgradePanel::matPref);
  type.Field("matParent", &UIBagUpgradePanel::matParent);
  type.Method("OnUpgradeClick", &UIBagUpgradePanel::OnUpgradeClick);
  type.Method("Close", &UIBagUpgradePanel::Close);
}

void UIBagUpgradePanel::Init(std::function<void()> callback_) {
  callback = std::move(callback_);
  const BagLevelHelper& levels = HelperMgr::Get<BagLevelHelper>();
  const BagLevelConfig row = levels.GetConfig(bag::BagData().GetBagLv() + 1);
  // The row holds a total capacity, so the label shows the gain: 60 against a current 50 reads
  // "+10".
  if (txtCapacity.IsLive())
    txtCapacity->SetText(HelperMgr::GetLang1("capacity") + "+" + std::to_string(row.capacity - levels.GetCurCapacity()));
  if (txtNeedResume.IsLive()) txtNeedResume->SetText(GlobalFunc::FormatNumDou(static_cast<int64_t>(row.resume)));
  const std::pair<int, int> mats[] = {{row.resume_mat1, row.resume_mat1_cnt},
                                      {row.resume_mat2, row.resume_mat2_cnt},
                                      {row.resume_mat3, row.resume_mat3_cnt}};
  // An id of zero or less marks an unused material slot and gets no row.
  for (const auto& [id, cnt] : mats)
    if (id > 0) CreateMat(id, cnt);
}

void UIBagUpgradePanel::CreateMat(int matId, int needCnt) {
  if (!matPref || !matParent.IsLive()) return;
  engine::GameObject* g = engine::Instantiate(*matPref, matParent.get());
  if (auto* row = g->GetComponent<UIBagUpgradeItem>()) row->Init(matId, needCnt);
  g->SetActive(true);
}

void UIBagUpgradePanel::OnUpgradeClick() {
  // A refused upgrade leaves the dialog open and the callback in place for another tap.
  if (!bag::BagData().Upgrade()) return;
  std::function<void()> run = std::move(callback);
  callback = nullptr;
  if (run) run();
  Close();
}

void UIBagUpgradePanel::Close() { engine::GameObject::Destroy(gameObject()); }
