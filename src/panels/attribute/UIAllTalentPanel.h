/*
 * Declares a scrolling list panel and the row component that fills it. The panel holds the row
 * template and the scroll view, and panel and row each take the same isShowFlag switch in Init;
 * UIAttributePanel opens the panel and passes true.
 */
#pragma once
// Every talent of the talent table with its effect; owned talents marked when asked.
#include <cstdint>
#include <memory>

#include "engine/assets/AssetStore.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class UIAllTalentItem : public engine::Component {
 public:
  int32_t talentId = 0;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtEffectDesc;
  engine::Ref<engine::GameObject> activeFlag;

  void Init(int32_t id, bool isShowFlag);
};

class UIAllTalentPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIAllTalentPanel";

  std::shared_ptr<engine::TemplateAsset> ItemClone;
  engine::Ref<engine::ScrollRect> ItemParent;

  void Init(bool isShowFlag);
  void Close();
};
