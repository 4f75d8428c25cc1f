#pragma once
// The three rows of quality stars of a martial-art manual: its entry talent, the art itself
// and its potential talent, up to six stars each.
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

class UITalentAddin : public engine::Component {
 public:
  engine::Ref<engine::Image> qualityImage;
  engine::Ref<engine::GameObject> txtBox1;
  engine::Ref<engine::GameObject> txtBox2;
  engine::Ref<engine::GameObject> txtBox3;
  int ItemId = 0;

  void SetItemId(int itemId);
  void ResetInit();
};
