#pragma once
// The privilege experience box: the level, the experience towards the next level as a text
// and a bar (full with an endless need at the top level), and the gift block that stands in
// for the figure while the level that gives the gift item is not reached.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class UITeQuanExpBox : public engine::Component {
 public:
  engine::Ref<engine::GameObject> EXP;
  engine::Ref<engine::GameObject> EXPTip;
  engine::Ref<engine::GameObject> TeQuanLv;
  engine::Ref<engine::GameObject> SongObj;
  engine::Ref<engine::GameObject> trans;
  float maxEXPWidth = 590;
  engine::Vec2 EXPWidth{0, 0};

  void Start() override;
  void Refresh();
  void SetSongItemVisible(bool isShow);
  // The gift block shows below this level.
  static int SongItemLv();
};
