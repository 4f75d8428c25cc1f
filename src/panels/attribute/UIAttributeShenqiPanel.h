#pragma once
// The owned artifacts: the button that opens their list (shown only when one is owned), the
// list with one row per owned artifact in the order bought, and its rows.
#include <cstdint>
#include <memory>

#include "engine/assets/AssetStore.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class UIAttributeShenqiBtn : public engine::Component {
 public:
  static constexpr const char* kListPanel = "UIAttributeShenqiPanel";

  void Start() override { Refresh(); }
  void Refresh();
  void ClickBtn();
};

class UIAttributeShenqiHasItem : public engine::Component {
 public:
  int32_t shenqiId = 0;
  engine::Ref<engine::Text> nameTxt;
  engine::Ref<engine::Text> txtEffectDesc;

  void Init(int32_t id);
};

class UIAttributeShenqiPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIAttributeShenqiPanel";

  std::shared_ptr<engine::TemplateAsset> hasItemClone;
  engine::Ref<engine::ScrollRect> hasItemParent;

  void Start() override { Init(); }
  void Init();
  void Close();
};
