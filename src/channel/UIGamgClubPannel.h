#pragma once
// The platform's game club: its entry and the panel's enter button show only where the
// platform has a club and the player has passed more than four levels; the platform places
// its own club button over the enter button while the panel is open.
#include "engine/scene/GameObject.h"

namespace corvane {

// Whether the club is offered to this player now.
bool IsGameClubOffered();

class UIGamgClubPannel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> EnterBtn;  // template
  bool isShowClubBtn = false;

  void Start() override;
  void OnDestroy() override;
};

class UIGameClubBtn : public engine::Component {
 public:
  void Start() override { CheckBtn(); }
  void CheckBtn();
};

}  // namespace corvane
