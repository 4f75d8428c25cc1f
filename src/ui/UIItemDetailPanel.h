#pragma once
// The full card of one item: name, descriptions, quality, strengthening stars of a bag piece,
// the requirement line, the manual's talent stars, combination materials, the amount owned
// and where to get it. Red equipment adds its effect and the tip under the card.
#include <string>

#include "config/ConfigEnums.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ItemIcon.h"

class UIItemDetailPanel : public engine::Component {
 public:
  static constexpr float kStarWidth = 32.0f;

  engine::Ref<engine::Text> fromtips;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtDesc1;
  engine::Ref<engine::Text> txtDesc2;
  engine::Ref<engine::Text> txtNeed;
  engine::Ref<engine::Text> txtlittleType;
  engine::Ref<engine::Text> txtHaveCnt;
  engine::Ref<engine::Text> txtJuan1;
  engine::Ref<engine::Text> txtJuan2;
  engine::Ref<engine::Text> txtJuan3;
  engine::Ref<ItemIcon> imgIcon;
  engine::Ref<engine::Image> imgQuality;
  engine::Ref<engine::GameObject> talentObj;
  engine::Ref<engine::GameObject> learnFlag;
  engine::Ref<engine::GameObject> effectRoot;
  engine::Ref<engine::RectTransform> equipXing;
  int itemId = 0;
  int itemIndex = -1;

  void Init(int itemId, int itemIndex);
  void Init(int itemId);
  void Refresh();
  // The close control of the template: the panel goes at once.
  void Close();

  // The number of stars drawn for a star count, and the quality whose colour they take.
  static int StarsShown(int stars);
  static int StarQuality(int stars);

 private:
  void ShowRedEffect();
  void FillEquipment(int equipId);

  engine::Ref<engine::GameObject> effect_;
  bool effectLoading_ = false;
};
