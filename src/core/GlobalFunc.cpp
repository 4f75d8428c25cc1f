// Loading and showing operations of GlobalFunc.
#include "core/GlobalFunc.h"

#include <cctype>

#include "core/CoreHooks.h"
#include "core/PlatformAddin.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {
// A child closing this frame no longer holds its name: a panel may be closed and opened anew
// in one frame.
bool HasChildNamed(const engine::GameObject* parent, const std::string& name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* c = parent->GetChild(i);
    if (c->name() == name && !c->IsDestroyPending()) return true;
  }
  return false;
}

// A Texture2D supplies its own whole-picture sprite; another kind of texture gets one built here
// over its full width and height. The pivot is a fraction of the size, so 0.5, 0.5 lies at 100, 50
// in a 200 by 100 picture.
std::shared_ptr<engine::Sprite> WholePicture(const std::shared_ptr<engine::Texture>& t) {
  if (auto t2 = std::dynamic_pointer_cast<engine::Texture2D>(t)) return t2->WholeSprite();
  return engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height)),
                                {0.5f, 0.5f});
}

// The object exists and is not about to be destroyed with itself or one above it.
bool Alive(const engine::GameObject* obj) {
  // Walks up to the root because destroying a parent takes the child with it; testing the object
  // alone would miss that. A null object skips the loop and gives false at the final return.
  for (const engine::GameObject* g = obj; g; g = g->parent())
    if (g->IsDestroyPending()) return false;
  return obj != nullptr;
}
// IsLive comes first: gameObject() may only be asked of an image that still exists.
bool Alive(const engine::Ref<engine::Image>& image) { return image.IsLive() && Alive(image->gameObject()); }
bool Alive(const engine::Ref<engine::GameObject>& obj) { return Alive(obj.get()); }

bool EndsWithPngIgnoringCase(const std::string& s) {
  // Without this guard the unsigned subtraction below would wrap for a short path such as "png"
  // and substr would throw out_of_range.
  if (s.size() < 4) return false;
  std::string tail = s.substr(s.size() - 4);
  // tolower is defined only for unsigned char values and EOF, so a negative char, as in UTF-8
  // text, must be cast first.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}
}  // namespace

// The request may finish after the image has gone, so the callback holds a Ref instead of the raw
// pointer and tests it before use. The sprite is set before the sizing that depends on it, and
// loadDone runs last, on a finished image.
void GlobalFunc::LoadTextureToImage(const std::string& texPath, engine::Image* image_, std::function<void()> loadDone,
                                    bool isNativeSize) {
  engine::Ref<engine::Image> image(image_);
  PlatformMgr::Instance().LoadTexture(texPath, [image, loadDone, isNativeSize](std::shared_ptr<engine::Texture> t) {
    if (!Alive(image)) return;
    image->SetSprite(WholePicture(t));
    if (isNativeSize) image->SetNativeSize();
    if (loadDone) loadDone();
  });
}

// The last flag is the reverse of the one in LoadTextureToImage: true there asks for the native
// size, true here keeps the current size.
void GlobalFunc::LoadSpriteToImage(const std::string& texPath, engine::Image* image_, std::function<void()> callback,
                                   bool isNoNative) {
  if (EndsWithPngIgnoringCase(texPath)) {
    engine::Log::Error("LoadSpriteToImage：No SuperPng");
    return;
  }
  engine::Ref<engine::Image> image(image_);
  PlatformMgr::Instance().LoadSprite(texPath, [image, callback, isNoNative](std::shared_ptr<engine::Sprite> s) {
    if (!Alive(image)) return;
    image->SetSprite(s);
    if (!isNoNative) image->SetNativeSize();
    if (callback) callback();
  });
}

void GlobalFunc::DownloadToImage(const std::string& url, engine::Image* img, std::function<void()> callback) {
  PlatformAddin* addin = PlatformAddin::Instance();
  // The request ends here without running the callback, so a caller must not wait for it.
  if (!addin) {
    engine::Log::Debug("DownloadToImage without the platform scene object: " + url);
    return;
  }
  engine::Ref<engine::Image> image(img);
  addin->WebRequestTexture(url, [image, callback](std::shared_ptr<engine::Texture2D> t) {
    if (!Alive(image)) return;
    image->SetSprite(t->WholeSprite());
    image->SetNativeSize();
    if (callback) callback();
  });
}

// Goes from world to screen and from screen to the rectangle's own space, with the same camera in
// both steps so that they match. A failed conversion also gives (0, 0), which a caller cannot tell
// from a true hit on the local origin.
engine::Vec2 GlobalFunc::UGUIToLocalPos(engine::Vec3 wpos, engine::RectTransform* localRect) {
  engine::Camera* cam = engine::Camera::main();
  engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, wpos);
  engine::Vec2 local;
  if (!localRect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(localRect, screen, cam, local))
    return {0, 0};
  return local;
}

const std::string GlobalFunc::TemplateFolder = "AddressResources/Prefabs/";
const std::string GlobalFunc::TemplateExtension = ".prefab";

// The layer is found at the call and tested again when the template arrives, since it may be
// destroyed in between. For the name "Hit" the path is AddressResources/Prefabs/Effect/Hit.prefab.
void GlobalFunc::ShowEffice(const std::string& name, engine::Vec3 pos, ObjectCall finishCall) {
  engine::GameObject* layer = engine::GameObject::Find("Canvas/EffectPanel");
  if (!layer) return;
  engine::Ref<engine::GameObject> layerRef(layer);
  PlatformMgr::Instance().LoadTemplate(
      TemplateFolder + "Effect/" + name + TemplateExtension,
      [layerRef, pos, finishCall](std::shared_ptr<engine::TemplateAsset> t) {
        if (!Alive(layerRef)) return;
        engine::InstantiateOptions opt;
        opt.placement = engine::Placement::AtWorld;
        opt.worldPosition = pos;
        engine::GameObject* fx = engine::Instantiate(*t, layerRef.get(), opt);
        if (!fx) return;
        // The resets come before finishCall, so a callback that moves or turns the effect has the
        // last word.
        fx->transform()->SetLocalRotationZ(0);
        fx->transform()->SetLocalPosition({0, 0, 0});
        if (finishCall) finishCall(fx);
      });
}

// The child's name is the key that keeps a panel single. This first check spares a needless load,
// but two requests made before the first template arrives both pass it, so the callback checks
// again and the later one ends in fail. A null parent and a duplicate run failCall too.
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
        if (!Alive(parentRef)) return fail();
        // An earlier request for the same panel finished first: this one adds nothing. The
        // check comes before the copy is built, so the panel's components never wake twice.
        if (HasChildNamed(parentRef.get(), name)) return fail();
        engine::GameObject* panel = engine::Instantiate(*t, parentRef.get());
        if (!panel) return fail();
        if (engine::RectTransform* rt = panel->rectTransform()) {
          // Zero offsets put the panel's corners exactly on its anchors, so anchors stretched over
          // the parent make it fill the parent.
          rt->SetOffsetMin({0, 0});
          rt->SetOffsetMax({0, 0});
        }
        // Named before finishCall, so a callback that asks for the same panel again already finds
        // it through HasChildNamed.
        panel->SetName(name);
        if (finishCall) finishCall(panel);
      },
      fail);
}

void GlobalFunc::ShowUIPanel(const std::string& name, ObjectCall finishCall) {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) return;
  // No failCall is passed, so a panel that is already open leaves the caller without any callback.
  ShowUIPanelToParent(name, canvas, std::move(finishCall));
}

void GlobalFunc::LoadTemplate(const std::string& path, engine::GameObject* parent, ObjectCall finishCall) {
  engine::Ref<engine::GameObject> parentRef(parent);
  // An empty Ref alone cannot tell "no parent wanted" from "parent destroyed while loading".
  // Without this flag the second case would create the object outside any parent; with it the
  // request is dropped.
  const bool hasParent = parent != nullptr;
  PlatformMgr::Instance().LoadTemplate(TemplateFolder + path + TemplateExtension,
                                       [parentRef, hasParent, finishCall](std::shared_ptr<engine::TemplateAsset> t) {
                                         if (hasParent && !Alive(parentRef)) return;
                                         engine::GameObject* obj = engine::Instantiate(*t, parentRef.get());
                                         if (!obj) return;
                                         // Switched on before finishCall, so the callback gets an
                                         // active object even if the template was stored inactive.
                                         obj->SetActive(true);
                                         if (finishCall) finishCall(obj);
                                       });
}

void GlobalFunc::ClearChilds(engine::GameObject* parent) {
  if (!parent) return;
  // Destroy only marks a child until the end of the frame, so the count and the indexes hold still
  // during the loop and no child is skipped.
  for (int i = 0; i < parent->childCount(); ++i) engine::GameObject::Destroy(parent->GetChild(i));
}

engine::Ref<engine::GameObject> GlobalFunc::topLayer;
engine::Ref<engine::GameObject> GlobalFunc::openPanel;
std::map<int, int64_t> GlobalFunc::attributeValueDic;

bool GlobalFunc::IsNoOpenPanel() {
  // One missing layer is enough to look up both again, as after the cached objects were destroyed.
  // A layer that is still not found counts as empty below, so with neither present the answer is
  // true.
  if (!topLayer || !openPanel) {
    topLayer = engine::GameObject::Find("Canvas/RootPanel/MainPanel/TopLayer");
    openPanel = engine::GameObject::Find("Canvas/OpenPanelMgr");
  }
  if (topLayer && topLayer->childCount() > 0) return false;
  if (openPanel && openPanel->childCount() > 0) return false;
  return true;
}

bool GlobalFunc::IsEnterGame() { return engine::GameObject::Find("Canvas/RootPanel/MainPanel") != nullptr; }

bool GlobalFunc::IsWindowShow() {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  // Without a manager there is no window to show, so the answer is false.
  return mgr && mgr->IsWindowShow();
}

bool GlobalFunc::IsCurrencyType(int itemId) { return CoreHooks::IsCurrencyType(itemId); }

// At scale 0 scaled delta times are 0 as well, so for instance the countdown in MainSceneAddin
// stands still until ADSResume.
void GlobalFunc::ADSPause() { engine::Time::SetTimeScale(0); }
void GlobalFunc::ADSResume() { engine::Time::SetTimeScale(1); }

void GlobalFunc::Log(const std::string& log) { PlatformMgr::Instance()._CurSDKBass->Log(log); }
