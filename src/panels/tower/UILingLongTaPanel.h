#pragma once
// The storage tower: three layer captions, the unlock item's box and the slots of the
// template (UILingLongTaItem). Opening the store or unlock panel replaces it; it is built
// afresh at every opening, so it listens to nothing.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class CurrencyBox;

class UILingLongTaPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UILingLongTaPanel";

  std::vector<engine::Ref<engine::Text>> layerNameList;
  engine::Ref<CurrencyBox> currencyBox;

  void Start() override { Init(); }
  void Init();
  void Close();
};
