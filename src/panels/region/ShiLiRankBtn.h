#pragma once
// The main screen's regional entry: gone on a platform without the regional ranking, locked
// (its child "lockTip") while the feature is closed; leads to the region choice once, then
// to the regional list.
#include "engine/scene/GameObject.h"

class ShiLiRankBtn : public engine::Component {
 public:
  void Start() override;
  void Refresh();
  void OnClick();
};
