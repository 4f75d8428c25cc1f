#pragma once
// The soft guide: a finger arrow on one control after another. The manager broadcasts a find
// event for the current id; the control's WeakGuidPoint answers with its object and receives
// the arrow. A click moves the chain on (or only reports it, for callers that keep control);
// a timed arrow that runs out, or a guided control destroyed before its click, stops it.
// Timers run on scaled time.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}

class WeakGuidMgr : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kPath = "Canvas/WeakGuidMgr";
  static constexpr float kFindCD = 0.1f;

  std::shared_ptr<engine::TemplateAsset> jianTou;
  engine::Ref<engine::GameObject> chatBox;
  engine::Ref<engine::Text> txtTip;
  engine::Ref<engine::GameObject> curArrow;
  std::deque<int> guidQue;
  int curGuidId = 0;
  float waitTime = 0;
  Action foundGuidCallback, clickGuidCallback, stopGuidCallback;
  float guidTimer = 0;
  float waitHideTimer = 0;
  float stopFindTimer = 0;
  float stopFindCD = 100;
  float tweenOffset = 50;
  bool isFoundGuidTar = false;
  engine::Vec3 tipPos{0, 0, 0};
  bool isCustomStopGuid = false;
  bool isShowShouZhi = true;

  // The manager on "Canvas/WeakGuidMgr"; null without that object.
  static WeakGuidMgr* Instance();

  void SetGuid(const std::vector<int>& list, float waitTime_, Action foundGuidCallback_, Action clickGuidCallback_,
               Action stopGuidCallback_);
  void SetGuid(int guidId, float waitHideTime, bool isCustomStopGuid_, bool isShowShouZhi_, Action foundGuidCallback_,
               Action clickGuidCallback_, Action stopGuidCallback_);
  void NextCurGuid();
  void StartFindGuid();
  void ShowShouZhi();
  void HideShouZhi();
  void OnStartOpenPanel() { DestroyArrow(); }
  void StopGuid();
  int GetCurGuidId() const { return curGuidId; }
  // True when `target` receives the guide: the first control to answer for the current id.
  bool RequestCreateArrow(engine::GameObject* target);
  void OnGuidClick(int guid);
  void TryShowChatBox() {}

  void Update() override;

 private:
  void ResetGuid();
  bool NextGuid();
  // Both SetGuid forms: a fresh chain of these ids with its callbacks and switches.
  void Start(const std::vector<int>& list, float wait, bool customStop, bool showFinger, Action found, Action click,
             Action stop);
  void FindAttempt();
  void CreateArrow(engine::GameObject* target);
  void DestroyArrow();
  void HideChatBox();
};

// A guided control: answers the find event of its id and forwards its clicks.
class WeakGuidPoint : public engine::Component {
 public:
  int guidId = 0;
  bool isClick = false;
  bool isSelect = false;
  // Its pointer-up entry in the object's event trigger, when it uses one (0: none).
  int entry = 0;

  void SetGuidId(int id);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnFind(const std::string& id);
  void OnCancel(const std::string& id);
  void OnPointer();

  std::string idText_;
  bool listening_ = false;
  int clickListener_ = 0;
};
