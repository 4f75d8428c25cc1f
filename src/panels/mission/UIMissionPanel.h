#pragma once
// The mission panel: the current mission with its rewards, and the claim button while it is
// met or the go button while it is not. A claim moves the bar to the next mission and shows
// that one, or closes the panel when the chain is done.
#include <cstdint>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PointerEvents.h"

namespace engine {
class Text;
}
class UIMissionMgr;

class UIMissionPanel : public engine::Component {
 public:
  engine::Text* txtName = nullptr;
  engine::Ref<engine::GameObject> rewardRoot;
  std::shared_ptr<engine::TemplateAsset> itemPref;
  std::shared_ptr<engine::TemplateAsset> systemPref;
  engine::Ref<engine::GameObject> btnGet;
  engine::Ref<engine::GameObject> btnGoMission;
  engine::Ref<UIMissionMgr> mgr;
  int curId = 0;

  void Init(int id, int64_t curProgress, int64_t tarProgress);
  void SetMgr(UIMissionMgr* mgr_);
  void CreateItem(int id, int num);
  void CreateSystemIcon(int id);
  void OnGoMissionClick();
  void OnGetRewardClick();
  void Close();

  void OnDestroy() override;
};

// A guided control of the mission bar: a click is only noted.
class MissionGuidClick : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<UIMissionMgr> mgr;
  void Init(UIMissionMgr* mgr_);
  void OnPointerClick(engine::PointerEventData&) override;
};
