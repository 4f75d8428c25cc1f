#pragma once
// The summary of what a new run starts with, opened by the main screen after a rebirth: the
// fixed silver and token cells, the storage tower's items (flagged) and the kept currencies
// and items, then the drawn talents. It clears the waiting rebirth, so it shows once.
#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "data/Currency.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"

class UIRestartRewardPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIRestartRewardPanel";
  static constexpr int kStartSilver = 100000;

  engine::Ref<UIItem> yinliangItem;
  engine::Ref<UIItem> zhenwuItem;
  engine::Ref<engine::Text> txtTalentName;
  engine::Ref<engine::Text> txtTalentDesc;
  std::vector<engine::Ref<engine::GameObject>> rebackItems;

  void Start() override { Init(); }
  void Init();
  int CreateLingLongItme(const CurrencyItem& item, int num);
  int CreateItme(const CurrencyItem& item, int num);
  engine::GameObject* GetRebackItemByIndex(int i);
  void OnTipClick();
  void Close();

  // The amount a currency record carries over into the summary: its decimal text, less the
  // token that has its own cell; 0 for text that is no whole number.
  static mpz_class CarriedAmount(const CurrencyItem& item);

 private:
  // Fills cell `num` with an id and an amount of any size.
  void FillCell(int num, int itemId, const mpz_class& amount);
};
