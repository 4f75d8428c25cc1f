#include "core/UIOpenPanelMgr.h"

#include <charconv>

#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/WidgetHooks.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(UIOpenPanelMgr, engine::Component) {
  type.Field("hideObj", &UIOpenPanelMgr::hideObj);
  type.Field("useBlur", &UIOpenPanelMgr::useBlur);
  type.Field("PannelName", &UIOpenPanelMgr::PannelName);
  type.Method("OpenPanelCall", &UIOpenPanelMgr::OpenPanelCall);
  type.Method("DelayOpenPanelNoBlur", &UIOpenPanelMgr::DelayOpenPanelNoBlurText);
  type.Method("DelayOpenPaneBlur", &UIOpenPanelMgr::DelayOpenPaneBlurText);
}

// One request to open a panel. A blurred request may try the load twice (at once and again
// when the backdrop's appearance ends); it is settled by the first panel that arrives, or
// fails once every attempt has ended without one.
struct UIOpenPanelMgr::Request {
  std::string name;
  PanelCall allOkCall;
  std::function<void()> notOpened;
  bool opened = false;
  bool failed = false;
  int attempts = 0;

  void Opened(engine::GameObject* panel) {
    opened = true;
    if (allOkCall) allOkCall(panel);
  }
  // One attempt ended without a panel; true when the whole request has failed.
  bool AttemptFailed() {
    if (attempts > 0) --attempts;
    if (opened || failed || attempts > 0) return false;
    Fail();
    return true;
  }
  void Fail() {
    if (opened || failed) return;
    failed = true;
    if (notOpened) notOpened();
  }
};

UIOpenPanelMgr* UIOpenPanelMgr::Instance() {
  if (_instance.IsLive()) return _instance.get();
  engine::GameObject* obj = engine::GameObject::Find("Canvas/OpenPanelMgr");
  if (!obj) return nullptr;
  auto* mgr = obj->GetComponent<UIOpenPanelMgr>();
  _instance = mgr;
  return mgr;
}

bool UIOpenPanelMgr::HasChild(const std::string& name) const {
  // As the shared loader sees it: a panel closing this frame no longer holds its name.
  engine::GameObject* self = gameObject();
  for (int i = 0; i < self->childCount(); ++i) {
    engine::GameObject* c = self->GetChild(i);
    if (c->name() == name && !c->IsDestroyPending()) return true;
  }
  return false;
}

bool UIOpenPanelMgr::IsWindowShow() const { return gameObject()->childCount() > 0; }

void UIOpenPanelMgr::ClearAllPanel() { GlobalFunc::ClearChilds(gameObject()); }

void UIOpenPanelMgr::OpenPanelCall(const std::string& pannelName) { OpenPanel(pannelName, nullptr); }

void UIOpenPanelMgr::OpenPanel(const std::string& panelName, PanelCall allOkCall) {
  OpenPanelReported(panelName, std::move(allOkCall), nullptr);
}

void UIOpenPanelMgr::OpenPanelReported(const std::string& panelName, PanelCall allOkCall,
                                       std::function<void()> notOpened) {
  auto req = std::make_shared<Request>();
  req->name = panelName;
  req->allOkCall = std::move(allOkCall);
  req->notOpened = std::move(notOpened);
  // A panel that is open stays as it is: replacing it by itself would destroy it and then find
  // its name still taken, leaving nothing (or a bare backdrop) behind.
  if (HasChild(panelName)) {
    req->Fail();
    return;
  }
  EventManager::Instance().EventTrigger(CV_EventType::FlushGameTan);
  if (!useBlur) {
    OpenNoBlur(req, true);
    return;
  }
  // A panel closing this frame keeps its backdrop for the next one only when it was told to;
  // one whose backdrop goes with it (its close call may be what opens this one) leaves the new
  // panel to a backdrop of its own.
  if (_CurUIPanel && (_CurUIPanel.IsLive() || _grabPanel.IsLive())) {
    // The current blurred panel gives way; its backdrop stays for the new one.
    engine::GameObject* old = _CurUIPanel.get();
    engine::Ref<engine::GameObject> backdrop = _grabPanel;
    if (!WidgetHooks::KeepBackdropAndClose(old))
      engine::GameObject::Destroy(old);
    _CurUIPanel.reset();
    curBackdrop_.reset();
    OpenOverBackdrop(req, backdrop);
    return;
  }
  engine::Ref<UIOpenPanelMgr> self(this);
  GlobalFunc::ShowUIPanelToParent(
      kGrabPanelName, gameObject(),
      [self, req](engine::GameObject* backdrop) {
        if (!self) return req->Fail();
        self->_grabPanel = backdrop;
        engine::Ref<engine::GameObject> backdropRef(backdrop);
        // The backdrop opens the panel again when its appearance ends; that second request
        // finds the panel open and does nothing.
        engine::Ref<UIOpenPanelMgr> mgr = self;
        auto again = [mgr, req, backdropRef] {
          if (mgr && !req->opened && !req->failed) mgr->OpenOverBackdrop(req, backdropRef);
        };
        WidgetHooks::PrepareBackdrop(backdrop, again, self->hideObj);
        backdrop->SetActive(true);
        self->OpenOverBackdrop(req, backdropRef);
      },
      [req] { req->Fail(); });
}

void UIOpenPanelMgr::OpenOverBackdrop(const std::shared_ptr<Request>& req,
                                      const engine::Ref<engine::GameObject>& backdrop) {
  engine::Ref<UIOpenPanelMgr> self(this);
  ++req->attempts;
  GlobalFunc::ShowUIPanelToParent(
      req->name, gameObject(),
      [self, req, backdrop](engine::GameObject* panel) {
        if (!self || req->opened) {
          // Only one panel per request; a late twin is not kept.
          engine::GameObject::Destroy(panel);
          if (req->AttemptFailed() && self) self->DropUnusedBackdrop(backdrop);
          return;
        }
        --req->attempts;
        WidgetHooks::AttachOpenPanelEvent(panel);
        WidgetHooks::AttachGrabDelete(panel, backdrop.get());
        self->_CurUIPanel = panel;
        self->curBackdrop_ = backdrop;
        req->Opened(panel);
      },
      [self, req, backdrop] {
        if (req->AttemptFailed() && self) self->DropUnusedBackdrop(backdrop);
      });
}

void UIOpenPanelMgr::DropUnusedBackdrop(const engine::Ref<engine::GameObject>& backdrop) {
  if (!backdrop) return;
  if (_CurUIPanel && curBackdrop_ == backdrop.get()) return;
  engine::Log::Debug("UIOpenPanelMgr: no panel came for the backdrop; it is removed");
  engine::GameObject::Destroy(backdrop.get());
}

void UIOpenPanelMgr::OpenNoBlur(const std::shared_ptr<Request>& req, bool attach) {
  engine::Ref<UIOpenPanelMgr> self(this);
  GlobalFunc::ShowUIPanelToParent(
      req->name, gameObject(),
      [self, req, attach](engine::GameObject* panel) {
        if (!self) return req->Fail();
        if (attach) {
          WidgetHooks::AttachOpenPanelClose(panel, self->hideObj);
          WidgetHooks::AttachOpenPanelEvent(panel);
        }
        req->Opened(panel);
      },
      [req] { req->Fail(); });
}

void UIOpenPanelMgr::NoBlurOpenPanelCall(const std::string& pannelName, PanelCall finishCallBack) {
  auto req = std::make_shared<Request>();
  req->name = pannelName;
  req->allOkCall = std::move(finishCallBack);
  OpenNoBlur(req, true);
}

void UIOpenPanelMgr::NoBlurNohideOpenPanelCall(const std::string& pannelName, PanelCall allOkCall) {
  auto req = std::make_shared<Request>();
  req->name = pannelName;
  req->allOkCall = std::move(allOkCall);
  OpenNoBlur(req, false);
}

void UIOpenPanelMgr::DelayOpenPanelNoBlur(float fdt, const std::string& pannelName) {
  delayOpenPanelName = pannelName;
  delayOpenTime = fdt;
}

void UIOpenPanelMgr::DelayOpenPaneBlur(float fdt, const std::string& pannelName, PanelCall allOkCall) {
  delayOpenPanelBlurName = pannelName;
  delayOpenBlurTime = fdt;
  delayOpenBlurCall = std::move(allOkCall);
}

namespace {
// "SECONDS|PANEL" of a template binding; false (logged) when it is not that.
bool SplitDelayArg(const std::string& arg, float& seconds, std::string& name) {
  auto bar = arg.find('|');
  if (bar != std::string::npos) {
    const char* b = arg.data();
    auto [p, ec] = std::from_chars(b, b + bar, seconds);
    if (ec == std::errc() && p == b + bar) {
      name = arg.substr(bar + 1);
      return true;
    }
  }
  engine::Log::Warning("UIOpenPanelMgr: a delayed open needs \"SECONDS|PANEL\", not \"" + arg + "\"");
  return false;
}
}  // namespace

void UIOpenPanelMgr::DelayOpenPanelNoBlurText(const std::string& secondsAndName) {
  float s = 0;
  std::string name;
  if (SplitDelayArg(secondsAndName, s, name)) DelayOpenPanelNoBlur(s, name);
}

void UIOpenPanelMgr::DelayOpenPaneBlurText(const std::string& secondsAndName) {
  float s = 0;
  std::string name;
  if (SplitDelayArg(secondsAndName, s, name)) DelayOpenPaneBlur(s, name, nullptr);
}

void UIOpenPanelMgr::Update() {
  const float dt = engine::Time::deltaTime();
  if (delayOpenTime > 0) {
    delayOpenTime -= dt;
    if (delayOpenTime <= 0) {
      delayOpenTime = 0;
      NoBlurOpenPanelCall(delayOpenPanelName, nullptr);
    }
  }
  if (delayOpenBlurTime > 0) {
    delayOpenBlurTime -= dt;
    if (delayOpenBlurTime <= 0) {
      delayOpenBlurTime = 0;
      OpenPanel(delayOpenPanelBlurName, delayOpenBlurCall);
    }
  }
}

void UIOpenPanelMgr::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}
