// Floating texts, toasts, the marquee and the confirm dialog of GlobalFunc.
#include <stdexcept>
#include <string_view>

#include "core/CoreHooks.h"
#include "core/EntityPoolMgr.h"
#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "core/WidgetHooks.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace {
constexpr const char* kPiaoziPool = "piaoZi";
constexpr const char* kPiaoziTemplate = "Common/Piaozi";
constexpr const char* kPiaoziRoot = "Canvas/RootPanel/FightUI/PiaoZiRoot";

// Besides finding the object it confirms the widget is really on it, so callers may hand a
// non-null result straight to WidgetHooks.
engine::GameObject* ToastWidget() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) return nullptr;
  engine::GameObject* widget = canvas->FindChild("UIMorePiaoZiAddin");
  if (!widget || !WidgetHooks::IsToastWidget(widget)) return nullptr;
  return widget;
}

void ParkPiaozi(engine::GameObject* obj) {
  // Without a pool nothing would ever reuse the object, so it is destroyed instead of being left
  // in the scene.
  if (EntityPoolMgr* pool = EntityPoolMgr::Instance.get())
    pool->Push(kPiaoziPool, obj);
  else
    engine::GameObject::Destroy(obj);
}

// Waits 0.5 s, then rises 50 units while it fades out over 0.5 s, then goes to the pool.
void FlyPiaozi(engine::GameObject* obj) {
  // The object may be destroyed while the tweens run, so the final step holds a Ref and parks it
  // only if it still exists.
  engine::Ref<engine::GameObject> ref(obj);
  engine::Transform* tr = obj->transform();
  // The target is taken from the current height, so callers must place the object before calling
  // this.
  engine::tween::LocalMoveY(tr, tr->localPosition().y + 50, 0.5f).SetEase(engine::Ease::OutSine).SetDelay(0.5f);
  auto park = [ref] {
    if (ref.IsLive()) ParkPiaozi(ref.get());
  };
  if (auto* group = obj->GetComponent<engine::CanvasGroup>()) {
    engine::tween::Fade(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, 0.5f)
        .SetDelay(0.5f)
        .OnComplete(park);
  } else {
    // With no CanvasGroup there is nothing to fade; this empty tween is only a timer, and its 1.0
    // s equals the 0.5 s delay plus the 0.5 s rise.
    engine::tween::To<float>(obj, [] { return 0.0f; }, [](float) {}, 1, 1.0f).OnComplete(park);
  }
}
}  // namespace

void GlobalFunc::FillBuilder(std::string& text, int index, const std::string& value) {
  const std::string mark = "{" + std::to_string(index) + "}";
  // The search resumes behind the inserted value, so a value that itself contains the mark is not
  // replaced again and the loop ends. Index 1 with "5" turns "{0} x{1}" into "{0} x5".
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
}

void GlobalFunc::MorePiaoZi(const std::string& tip) {
  if (engine::GameObject* widget = ToastWidget()) WidgetHooks::InserTip(widget, tip);
}

engine::GameObject* GlobalFunc::GetMorePiaoZiInstance() { return ToastWidget(); }

int32_t GlobalFunc::GetMorePiaoZiReleaseTip() {
  engine::GameObject* widget = ToastWidget();
  return widget ? WidgetHooks::ReleaseTip(widget) : 0;
}

void GlobalFunc::ShowGetCurrencyPz(int itemId, const mpz_class& count, bool isUnit) {
  std::string sb = CoreHooks::GetLang1("get_currency_pz");
  FillBuilder(sb, 0, GameHooks::GetCurrencyName(itemId));
  // A count of 25000 reads 2.5万 with isUnit and 25000 without it.
  FillBuilder(sb, 1, isUnit ? FormatNum(count) : count.get_str());
  MorePiaoZi(sb);
}

void GlobalFunc::ShowGetItemPz(int itemId, int32_t count) {
  std::string sb = CoreHooks::GetLang1("get_item_pz");
  FillBuilder(sb, 0, GameHooks::GetCurrencyColorName(itemId));
  // A single item gets no number; a count of 3 adds "*3".
  if (count > 1) sb += "*" + std::to_string(count);
  MorePiaoZi(sb);
}

void GlobalFunc::ShowResumeCurrencyBuZuPz(int itemId) {
  std::string sb = CoreHooks::GetLang1("buzu_desc");
  FillBuilder(sb, 0, GameHooks::GetCurrencyName(itemId));
  MorePiaoZi(sb);
}

// Reuses a pooled text at once if there is one; otherwise a new one is loaded and appears when its
// template arrives. Both ways place the object and set its text before FlyPiaozi, which reads the
// starting height.
void GlobalFunc::Piaozi(const std::string& piao, engine::Vec3 wpos) {
  engine::GameObject* root = engine::GameObject::Find(kPiaoziRoot);
  if (!root) return;
  engine::GameObject* obj = nullptr;
  if (EntityPoolMgr* pool = EntityPoolMgr::Instance.get()) obj = pool->Get(kPiaoziPool, root->transform());
  if (obj) {
    const engine::Vec2 local = UGUIToLocalPos(wpos, root->rectTransform());
    // The previous flight faded this object to 0, so without the reset a reused text would stay
    // invisible.
    if (auto* group = obj->GetComponent<engine::CanvasGroup>()) group->alpha = 1;
    obj->transform()->SetLocalPosition({local.x, local.y, 0});
    WidgetHooks::ResetPiaoziText(obj, piao);
    obj->SetActive(true);
    FlyPiaozi(obj);
    return;
  }
  LoadTemplate(kPiaoziTemplate, root, [piao, wpos](engine::GameObject* fresh) {
    // The fresh object takes the world position directly, whereas the pooled one is placed by the
    // local point worked out from it.
    fresh->transform()->SetPosition(wpos);
    WidgetHooks::ResetPiaoziText(fresh, piao);
    fresh->SetActive(true);
    FlyPiaozi(fresh);
  });
}

void GlobalFunc::Paomadeng(const PMDShowData& showData) {
  engine::GameObject* panel = engine::GameObject::Find("Canvas/PaomadengPanel");
  if (!panel) return;
  engine::GameObject* marquee = panel->FindChild("Paomadeng");
  if (marquee) WidgetHooks::InserShow(marquee, showData);
}

void GlobalFunc::ShowDialogPanel(const std::string& Title, const std::string& Ps, std::function<void()> finishCall,
                                 const std::string& querenShow, const std::string& canelShow,
                                 std::function<void()> CancelCall, bool isShowCancel, bool isSwitchBtnBG) {
  // A dialog whose confirm does nothing would only look like a choice: the opener is wrong.
  if (!finishCall) throw std::invalid_argument("ShowDialogPanel needs a confirm action (\"" + Ps + "\")");
  // Gathered into one value that the callback copies, since the panel may load after the caller's
  // strings are gone. If a dialog is already open, ShowUIPanel drops the request and neither
  // action is kept.
  DialogRequest req{Title, Ps, std::move(finishCall), querenShow, canelShow, std::move(CancelCall), isShowCancel,
                    isSwitchBtnBG};
  ShowUIPanel("DailogPanel", [req](engine::GameObject* dialog) {
    WidgetHooks::SetupDialog(dialog, req);
  });
}

// --- Attribute totals ---

int64_t GlobalFunc::GetAttributeValue(int attribute) {
  return GameHooks::GetAttributeValue(attribute);
}

void GlobalFunc::InitAttributeDic() {
  attributeValueDic.clear();
  // The zeros serve as a baseline: an attribute from 1 to 12 that was never recorded is compared
  // with 0, so its whole total shows as the change.
  for (int a = 1; a <= 12; ++a) attributeValueDic[a] = 0;
}

void GlobalFunc::RecordAttribute(int attribute) {
  if (attributeValueDic.empty()) InitAttributeDic();
  attributeValueDic[attribute] = GetAttributeValue(attribute);
}

// Reads the snapshot without renewing it: recorded at 100 and now 130, each call toasts +30 until
// RecordAttribute runs again. An unchanged total shows nothing.
void GlobalFunc::ShowAttributeOffset(int attribute) {
  if (attributeValueDic.empty()) InitAttributeDic();
  // Only recorded attributes have a snapshot to compare with (None never has one).
  auto it = attributeValueDic.find(attribute);
  if (it == attributeValueDic.end()) return;
  int64_t current = GetAttributeValue(attribute);
  if (current != it->second) ShowAttributeOffset(attribute, current - it->second);
}

// Only a gain needs its plus sign added, as a negative number brings its own minus. The two
// colours repeat those of GetAdditiveColor and GetDeficientColor, so change them together.
void GlobalFunc::ShowAttributeOffset(int attribute, int64_t offset) {
  std::string name = GameHooks::GetAttributeName(attribute);
  std::string change = offset >= 1 ? "+" + std::to_string(offset) : std::to_string(offset);
  MorePiaoZi(name + "<" + (offset >= 1 ? "#5D9343" : "#A30000") + ">" + change + "</color>");
}
