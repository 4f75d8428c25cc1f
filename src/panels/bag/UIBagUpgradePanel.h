#pragma once
// The bag upgrade dialog: the capacity the next level adds, its silver cost and one row per
// material; upgrading runs the page's callback and closes, a refusal leaves it open.
#include <functional>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIBagUpgradePanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtCapacity;
  engine::Ref<engine::Text> txtNeedResume;
  std::shared_ptr<engine::TemplateAsset> matPref;
  engine::Ref<engine::GameObject> matParent;
  std::function<void()> callback;

  void Init(std::function<void()> callback_);
  void CreateMat(int matId, int needCnt);
  void OnUpgradeClick();
  void Close();
};
