#pragma once
// One day of the seven-day sign-in: its reward name, the claimed and today marks, and one or
// two item cells; it pays its day's rewards when the claim goes through.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIItem;

class UIQiriItem : public engine::Component {
 public:
  int _day = 1;
  engine::Ref<engine::Text> NameShow;
  engine::Ref<engine::GameObject> lingqu;
  engine::Ref<engine::GameObject> CurDayObj;
  std::vector<engine::Ref<UIItem>> addPropList;

  void SetDay(int day);
  void ResetInit();
  // Adds the day's rewards to the player and toasts them; `sacle` is not used.
  void GetAllAward(float sacle);

 private:
  // The second reward is real only with an id and a count.
  bool HasSecondReward() const;
};
