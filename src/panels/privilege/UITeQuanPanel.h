#pragma once
// The privilege panel: browses the levels with their privileges and gift packages, claims a
// reached level's package, and leads to the recharge panel for a level not yet reached.
#include <vector>

#include "engine/scene/GameObject.h"

class UITeQuanExpBox;
class UIItem;
class CheckRedAddin;

class UITeQuanPanel : public engine::Component {
 public:
  static constexpr const char* kRechargePanel = "UIChongZhiPanel";

  engine::Ref<UITeQuanExpBox> expBox;
  engine::Ref<engine::GameObject> teQuanDetail;
  engine::Ref<engine::GameObject> btnGroup;
  std::vector<engine::Ref<engine::GameObject>> additiveList;
  std::vector<engine::Ref<UIItem>> packageItemList;
  engine::Ref<CheckRedAddin> getRed;
  int showLv = 1;

  void Start() override { Init(); }
  void Init();
  void Refresh();
  void Clear();
  void OnLeftArrowClick();
  void OnRightArrowClick();
  void OnGoToChongZhiClick();
  void OnGetClick();
};
