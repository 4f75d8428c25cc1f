#pragma once
// The guest level of the shop: its discount, the refreshes an advert gives, and the
// reputation bar towards the next level. The shop module raises the level; this panel shows.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

class UIGuiBinPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "UIGuiBinPanel";

  engine::Ref<engine::Text> txtLv;
  engine::Ref<engine::Text> txtZheKou;
  engine::Ref<engine::Text> txtAdsRewardCnt;
  engine::Ref<engine::Text> txtShengWang;
  engine::Ref<engine::GameObject> tipObj;
  engine::Ref<engine::GameObject> swState;
  engine::Ref<engine::GameObject> maxFlag;
  engine::Ref<engine::GameObject> noZheKouFlag;
  engine::Ref<engine::GameObject> zheKouShow;
  engine::Ref<engine::GameObject> adsRewardShow;
  engine::Ref<engine::RectTransform> rectSW;
  float swRectWidth = 297;
  engine::Vec2 swSize{0, 0};

  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void OnGuiBinUpgrade(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void Close();

 private:
  bool listening_ = false;
};
