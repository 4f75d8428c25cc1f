#pragma once
// The hero's current total of one attribute, redrawn on every FlushAttribute; in digit
// sprites when the template asks for them.
#include <string>

#include "config/ConfigEnums.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

class AttributeBox : public engine::Component {
 public:
  EAttribute attributeType = EAttribute::None;
  engine::Ref<engine::Text> txtValue;
  bool isNeedBitFont = false;

  void Start() override;
  void OnDestroy() override;
  void ResetInit();
  void OnFlushAttribute(const std::string&, const std::string&, const std::string&) { ResetInit(); }

 private:
  bool listening_ = false;
};
