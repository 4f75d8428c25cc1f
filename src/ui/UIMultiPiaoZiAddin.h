#pragma once
// The multi-kind toast: the stacked toast's twin for a currency icon card, a text with a
// coloured count and a plain text, 0.1 s apart in the order queued. Each entry gets a card of
// its own (no pool); a card is destroyed once it has faded out, so the stack does not grow.
#include <deque>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"

enum class EMultiPiaoZiShowType : int { FontIconCurrency = 0, StrCurrency = 1, Str = 2 };

struct MultiPiaoZiShowData {
  EMultiPiaoZiShowType showType = EMultiPiaoZiShowType::Str;
  std::string arg;
  std::string count;
};

class UIMultiPiaoZiAddin : public engine::Component {
 public:
  static constexpr float kGap = 0.1f;

  std::shared_ptr<engine::TemplateAsset> strTipPref;
  std::shared_ptr<engine::TemplateAsset> fontIconTipPref;
  engine::Ref<engine::GameObject> parent;
  std::deque<MultiPiaoZiShowData> tipQue;
  bool isRun = false;
  float timer = 0;

  void InserTip(const MultiPiaoZiShowData& tipData);
  void ShowTip(const MultiPiaoZiShowData& tipData);
  void Update() override;
};
