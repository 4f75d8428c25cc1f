#pragma once
// The item cell: quality frame, icon, coloured name, count and the effect of red equipment;
// a tap opens the item detail panel. A cell shows a table id with a count, or one bag piece.
#include <cstdint>
#include <optional>

#include "data/Currency.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "ui/CheckRedAddin.h"

class UIItem : public engine::Component {
 public:
  static constexpr const char* kDetailPanel = "UIItemDetailPanel";
  static constexpr const char* kRedEffect = "Effect/ShenQiEffect";

  engine::Ref<engine::Image> imgQuality;
  engine::Ref<engine::RectMask2D> iconMask;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtCnt;  // optional
  engine::Ref<CheckRedAddin> combineRedPoint;
  engine::Ref<engine::GameObject> effectRoot;  // optional
  bool isCanShowItemDetail = true;
  int itemId = 0;
  int itemIndex = -1;
  int64_t cnt = 0;
  std::optional<CurrencyItem> data;
  float initQuater = -30.0f;  // degrees about the view axis
  bool isSpecialShowDetailPanel = false;

  int Id() const { return itemId; }
  int Index() const { return itemIndex; }
  int64_t Cnt() const { return cnt; }

  void Init(int configId);
  void Init(int configId, int64_t count);
  void Init(const CurrencyItem* record, bool isSpecialShowDetailPanel);
  void Init();

  void CheckType(EBagItemType type);
  void CheckEquipType();
  void SetNormalIconState();
  void ResetUI();
  void SetRedState();
  void OnClick();

  // The red-equipment effect under the holder, once it has arrived.
  engine::GameObject* Effect() const { return effect_.get(); }

 private:
  void RefreshEffect(bool red);
  void IconScale(float s);

  engine::Ref<engine::GameObject> effect_;
  bool effectLoading_ = false;
};
