#pragma once
// The once-only choice of the player's region: one choice per region of the table, built one
// per 0.01 s of scaled time with region 1 preselected, confirmed in a second step.
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "panels/common/RowTicker.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine
class UIShiLiChoosePanel;

class UIShiLiChooseItem : public engine::Component {
 public:
  engine::Image* imgBg = nullptr;
  int configId = 0;
  engine::Ref<UIShiLiChoosePanel> owner;

  int ConfigId() const { return configId; }
  void Init(int configId, UIShiLiChoosePanel* owner);
  void Select();
  void Unselect();
  void OnClick();
};

class UIShiLiChoosePanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIShiLiChoosePanel";

  std::shared_ptr<engine::TemplateAsset> pref;
  engine::ScrollRect* rect = nullptr;
  int createLen = 0;
  float createTimer = 0;
  float createCD = 0.01f;
  int createId = 0;
  engine::Ref<UIShiLiChooseItem> curSelect;

  void Start() override;
  void Update() override { rows_.Tick(); }

  void OnSelect(UIShiLiChooseItem* item);
  void OnOKClick();
  void OnChooseFinish();
  void DeleteMy();

  engine::GameObject* RowParent() const;

 private:
  void CreateChoice();

  RowTicker rows_{RowTicker::Clock::Scaled};
};
