#pragma once
// Holds the fight background: the template of the level's background or, during a trial,
// the trial boss's. Its one child is the background; every load is numbered, and only the
// newest request's template stays.
#include <cstdint>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

class FightBGMgr : public engine::Component {
 public:
  void SetLevelBG();
  void SetBGByPath(const std::string& path);
  void ShakeBG();

  void Start() override { SetLevelBG(); }

 private:
  uint64_t request_ = 0;
  engine::Tweener shake_;
};
