#pragma once
// The panel manager of the main scene, on "Canvas/OpenPanelMgr". Every pop-up is a panel
// template opened by name as a child of the manager's object, so a panel is open exactly
// while the object has a child. At most one panel per name; an optional blurred backdrop
// behind the panel; main-screen objects hidden while a panel is open; the new panel is handed
// to the opener's callback. Panels close by destroying themselves.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class UIOpenPanelMgr : public engine::Component {
 public:
  using PanelCall = std::function<void(engine::GameObject*)>;

  static constexpr const char* kGrabPanelName = "UIGrabPassPanel";

  std::vector<engine::Ref<engine::GameObject>> hideObj;  // scene data
  bool useBlur = true;                                     // scene data
  engine::Ref<engine::GameObject> _grabPanel;
  // The panel opened last over a backdrop; it counts as absent once destroyed.
  engine::Ref<engine::GameObject> _CurUIPanel;
  static inline engine::Ref<UIOpenPanelMgr> _instance;
  std::string delayOpenPanelName;
  float delayOpenTime = 0;
  std::string delayOpenPanelBlurName;
  float delayOpenBlurTime = 0;
  PanelCall delayOpenBlurCall;
  std::string PannelName;  // scene data; no operation reads it

  // The manager of the loaded main scene; null when there is none.
  static UIOpenPanelMgr* Instance();

  void OpenPanel(const std::string& panelName, PanelCall allOkCall);
  // The same, with `notOpened` run once when the request ends without a new panel (the name
  // was open already, a template could not be loaded, another request won). Openers that
  // keep state about a pending panel use it; plain openers are never called back.
  void OpenPanelReported(const std::string& panelName, PanelCall allOkCall, std::function<void()> notOpened);
  void OpenPanelCall(const std::string& pannelName);
  void NoBlurOpenPanelCall(const std::string& pannelName, PanelCall finishCallBack);
  void NoBlurNohideOpenPanelCall(const std::string& pannelName, PanelCall allOkCall);
  void DelayOpenPanelNoBlur(float fdt, const std::string& pannelName);
  void DelayOpenPaneBlur(float fdt, const std::string& pannelName, PanelCall allOkCall);
  // Template bindings take one text: "SECONDS|PANEL".
  void DelayOpenPanelNoBlurText(const std::string& secondsAndName);
  void DelayOpenPaneBlurText(const std::string& secondsAndName);

  // A panel or a backdrop is present.
  bool IsWindowShow() const;
  // Destroys every panel and backdrop (at the end of the frame).
  void ClearAllPanel();

  void Update() override;
  void OnDestroy() override;

 private:
  struct Request;
  // `attach`: the panel hides `hideObj` while open and raises the open-panel events.
  void OpenNoBlur(const std::shared_ptr<Request>& req, bool attach);
  void OpenOverBackdrop(const std::shared_ptr<Request>& req, const engine::Ref<engine::GameObject>& backdrop);
  bool HasChild(const std::string& name) const;
  // Tidies a backdrop that no panel came for.
  void DropUnusedBackdrop(const engine::Ref<engine::GameObject>& backdrop);

  // The backdrop the current blurred panel was opened on.
  engine::Ref<engine::GameObject> curBackdrop_;
};
