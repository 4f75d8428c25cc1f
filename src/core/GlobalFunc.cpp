// Loading and showing operations of GlobalFunc.
#include "core/GlobalFunc.h"

#include "core/CoreHooks.h"
#include "core/PlatformMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {
engine::Ref<engine::GameObject> g_topLayer;
engine::Ref<engine::GameObject> g_openPanel;

bool HasChildNamed(const engine::GameObject* parent, const std::string& name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* c = parent->GetChild(i);
    if (c->name() == name && !c->IsDestroyPending()) return true;
  }
  return false;
}
}  // namespace

const std::string GlobalFunc::TemplateFolder = "AddressResources/Prefabs/";
const std::string GlobalFunc::TemplateExtension = ".prefab";

void GlobalFunc::ShowEffice(const std::string& name, engine::Vec3 pos, ObjectCall finishCall) {
  engine::GameObject* layer = engine::GameObject::Find("Canvas/EffectPanel");
  if (!layer) return;
  engine::Ref<engine::GameObject> layerRef(layer);
  PlatformMgr::Instance().LoadTemplate(
      TemplateFolder + "Effect/" + name + TemplateExtension,
      [layerRef, pos, finishCall](std::shared_ptr<engine::TemplateAsset> t) {
        if (!layerRef.IsLive()) return;
        engine::InstantiateOptions opt;
        opt.placement = engine::Placement::AtWorld;
        opt.worldPosition = pos;
        engine::GameObject* fx = engine::Instantiate(*t, layerRef.get(), opt);
        if (!fx) return;
        fx->transform()->SetLocalRotationZ(0);
        fx->transform()->SetLocalPosition({0, 0, 0});
        if (finishCall) finishCall(fx);
      });
}

void GlobalFunc::ShowUIPanelToParent(const std::string& name, engine::GameObject* parent, ObjectCall finishCall,
                                     std::function<void()> failCall) {
  auto fail = [failCall] {
    if (failCall) failCall();
  };
  if (!parent || HasChildNamed(parent, name)) return fail();
  engine::Ref<engine::GameObject> parentRef(parent);
  PlatformMgr::Instance().LoadTemplate(
      TemplateFolder + "UI/Panel/" + name + TemplateExtension,
      [parentRef, name, finishCall, fail](std::shared_ptr<engine::TemplateAsset> t) {
        if (!parentRef.IsLive()) return fail();
        // An earlier request for the same panel finished first: this one adds nothing. The
        // check comes before the copy is built, so the panel's components never wake twice.
        if (HasChildNamed(parentRef.get(), name)) return fail();
        engine::GameObject* panel = engine::Instantiate(*t, parentRef.get());
        if (!panel) return fail();
        if (engine::RectTransform* rt = panel->rectTransform()) {
          rt->SetOffsetMin({0, 0});
          rt->SetOffsetMax({0, 0});
        }
        panel->SetName(name);
        if (finishCall) finishCall(panel);
      },
      fail);
}

void GlobalFunc::ShowUIPanel(const std::string& name, ObjectCall finishCall) {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) return;
  ShowUIPanelToParent(name, canvas, std::move(finishCall));
}

void GlobalFunc::LoadTemplate(const std::string& path, engine::GameObject* parent, ObjectCall finishCall) {
  engine::Ref<engine::GameObject> parentRef(parent);
  const bool hasParent = parent != nullptr;
  PlatformMgr::Instance().LoadTemplate(TemplateFolder + path + TemplateExtension,
                                       [parentRef, hasParent, finishCall](std::shared_ptr<engine::TemplateAsset> t) {
                                         if (hasParent && !parentRef.IsLive()) return;
                                         engine::GameObject* obj = engine::Instantiate(*t, parentRef.get());
                                         if (!obj) return;
                                         obj->SetActive(true);
                                         if (finishCall) finishCall(obj);
                                       });
}

void GlobalFunc::ClearChilds(engine::GameObject* parent) {
  if (!parent) return;
  for (int i = 0; i < parent->childCount(); ++i) engine::GameObject::Destroy(parent->GetChild(i));
}

bool GlobalFunc::IsNoOpenPanel() {
  if (!g_topLayer || !g_openPanel) {
    g_topLayer = engine::GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer");
    g_openPanel = engine::GameObject::Find("Canvas/OpenPanelMgr");
  }
  if (g_topLayer && g_topLayer->childCount() > 0) return false;
  if (g_openPanel && g_openPanel->childCount() > 0) return false;
  return true;
}

bool GlobalFunc::IsEnterGame() { return engine::GameObject::Find("Canvas/RootPanel/MainPanel") != nullptr; }

bool GlobalFunc::IsWindowShow() { return CoreHooks::IsWindowShow ? CoreHooks::IsWindowShow() : false; }

bool GlobalFunc::IsCurrencyType(int itemId) { return CoreHooks::IsCurrencyType ? CoreHooks::IsCurrencyType(itemId) : false; }

void GlobalFunc::ADSPause() { engine::Time::SetTimeScale(0); }
void GlobalFunc::ADSResume() { engine::Time::SetTimeScale(1); }

void GlobalFunc::Log(const std::string& log) { PlatformMgr::Instance()._CurSDKBass->Log(log); }
