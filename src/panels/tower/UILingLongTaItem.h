#pragma once
// One slot of the storage tower, by the slot id its template gives: locked (mask and cost),
// unlocked and empty, or showing its stored piece. A tap opens the store panel for an unlocked
// slot and the unlock panel for the next locked one.
#include <cstdint>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CheckRedAddin;
class UIItem;

class UILingLongTaItem : public engine::Component {
 public:
  int32_t slotId = 0;
  engine::Ref<UIItem> uiItem;
  engine::Ref<engine::GameObject> lockMask;
  engine::Ref<engine::Text> txtUnlockCnt;
  engine::Ref<engine::GameObject> emptyFlag;
  engine::Ref<engine::Image> resumeIcon;
  engine::Ref<CheckRedAddin> redAddin;

  void Start() override;
  void Refresh();
  void OnClick();
};
