#pragma once
// One artifact icon placed in the attribute panel's template (its artifact id set there), lit
// when owned and dimmed when not; a tap opens the artifact's card.
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIAttriSQItem : public engine::Component {
 public:
  static constexpr const char* kCardPanel = "UIAttriShenQiDetailPanel";

  int32_t shenqiId = 0;
  engine::Ref<engine::Text> nameTxt;
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::GameObject> haveGuang;

  void Start() override { Init(); }
  void Init();
  void ClickIcon();
};

class UIAttriShenQiDetailPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIAttriShenQiDetailPanel";

  int32_t id = 0;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtEffectDesc;
  engine::Ref<engine::Text> txtDesc;
  engine::Ref<engine::GameObject> haveFlag;

  void Init(int32_t shenqiId);
  void Refresh();
  void Close();
};
