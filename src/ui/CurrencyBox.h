#pragma once
// A currency's icon with an amount in thousands separators; a tap opens the item detail
// panel. The box does not follow the amount by itself: its owner calls ResetMyData again.
// CurrencyIconShow is an image that shows one currency's icon. UICurrencyTextAddin only holds
// a font icon and an amount text for its owner to fill.
#include <cstdint>
#include <string>

#include "data/Currency.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FontIcon.h"

class CurrencyBox : public engine::Component {
 public:
  engine::Ref<engine::Text> cntShow;
  engine::Ref<engine::Image> Icon;
  CurrencyEnum _enum = CurrencyEnum::Null;
  int addValue = 0;
  bool isInitMyData = false;
  bool isEditSet = false;

  void Start() override;
  void ResetMyData();
  void ResetCurrencyBox(CurrencyEnum ency, int64_t Cnt, const std::string& addStr);
  void OnBoxClick();

 private:
  void LoadIcon(CurrencyEnum em);
};

class CurrencyIconShow : public engine::Component {
 public:
  CurrencyEnum itemType = CurrencyEnum::YinLiang;

  void Start() override;
  void SetIcon(CurrencyEnum currency);

 private:
  void Show();
};

class UICurrencyTextAddin : public engine::Component {
 public:
  engine::Ref<FontIcon> fontIcon;
  engine::Ref<engine::Text> cntShow;
};
