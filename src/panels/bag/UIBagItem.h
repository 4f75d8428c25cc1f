#pragma once
// One cell of the bag list: the piece's name in its quality colour, its sub-type, the worn
// mark and the new-record dot. Cells are pooled and may outlive the page that used them, so
// Init and SetOwner set every run-time field again and the owner is a weak handle.
#include <memory>

#include "data/Currency.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIBagPanel;

class UIBagItem : public engine::Component {
 public:
  static constexpr engine::Color kNormalBg{0, 0, 0, 1};
  static constexpr engine::Color kSelectBg{1, 0.08701144f, 0, 1};

  engine::Ref<engine::GameObject> wearFlag;
  engine::Ref<engine::Text> txtLittleType;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::GameObject> newRed;
  std::shared_ptr<CurrencyItem> itemData;
  engine::Ref<UIBagPanel> owner;
  int ConfigId = 0;
  int Index = 0;

  void Init(const std::shared_ptr<CurrencyItem>& data);
  void Refresh();
  void Select();
  void UnSelect();
  void SetChooseState(bool isChoose);
  void ResetUI();
  void SetOwner(UIBagPanel* owner_);
  void OnClick();
};
