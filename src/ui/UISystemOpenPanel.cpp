/*
 * Announces a newly opened feature and opens it. The id comes from SetSystemId, or from the
 * AddExValueAddin text once the countdown in Update ends; both lead to ResetInit, which fills the
 * pop-up. A feature without a flight is opened right there, while one with a flight waits for
 * OpenFinish, which sends its icon off and opens the feature through the flight's callback.
 */
#include "ui/UISystemOpenPanel.h"

#include <charconv>

#include "config/HelperMgr.h"
#include "config/SystemHelper.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AddExValueAddin.h"
#include "ui/SystemCheckAddin.h"
#include "ui/UIFlySystemIcon.h"

REGISTER_COMPONENT(UISystemOpenPanel, engine::Component) {
  type.Field("IconShow", &UISystemOpenPanel::IconShow);
  type.Field("font", &UISystemOpenPanel::font);
  type.Method("OpenFinish", &UISystemOpenPanel::OpenFinish);
}

using engine::GameObject;
using engine::Ref;

namespace {
SystemOpen& Module() { return PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen); }
const SystemHelper& Table() { return HelperMgr::Get<SystemHelper>(); }
}  // namespace

void UISystemOpenPanel::Update() {
  // Zero or less means the countdown is off, so ReadSystemId runs once for each time fdt is set.
  if (fdt <= 0) return;
  fdt -= engine::Time::deltaTime();
  if (fdt > 0) return;
  fdt = 0;
  ReadSystemId();
}

void UISystemOpenPanel::ReadSystemId() {
  auto* ex = GetComponent<AddExValueAddin>();
  const std::string value = ex ? ex->value : std::string();
  int id = 0;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
  // The whole text must be a number: "12" passes, while "12a" and an empty text are refused and
  // system_id keeps its value.
  if (ec != std::errc() || p != value.data() + value.size()) {
    // Nothing to announce: the pop-up shows as the template has it and opens nothing.
    engine::Log::Warning("UISystemOpenPanel: the feature id \"" + value + "\" is not a number");
    return;
  }
  system_id = id;
  ResetInit();
}

void UISystemOpenPanel::SetSystemId(int SystemId) {
  system_id = SystemId;
  ResetInit();
}

void UISystemOpenPanel::ResetInit() {
  const SystemHelper& table = Table();
  if (font) font->SetText(table.GetName(system_id));
  if (IconShow) GlobalFunc::LoadTextureToImage(table.GetIconPath(system_id), IconShow, nullptr, true);
  if (!table.IsFly(system_id)) Module().OpenSystem(system_id);
}

void UISystemOpenPanel::OpenFinish() {
  // A negative id names no feature, so closing the pop-up is all that is left to do.
  if (system_id < 0) {
    GameObject::Destroy(gameObject());
    return;
  }
  SystemOpen& module = Module();
  const auto type = static_cast<ESystemType>(system_id);
  // Fetched before the RemoveObj calls below, as the gate is still needed to set its state.
  GameObject* gate = module.GetIconObj(type);
  if (!Table().IsFly(system_id)) {
    if (gate)
      if (auto* check = gate->GetComponent<SystemCheckAddin>()) check->SetState(2);
    module.RemoveObj(type);
    GameObject::Destroy(gameObject());
    return;
  }
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  // Without a gate or a panel manager there can be no flight, so the feature is opened directly;
  // ResetInit has not opened it.
  if (!gate || !mgr) {
    module.OpenSystem(system_id);
    module.RemoveObj(type);
    GameObject::Destroy(gameObject());
    return;
  }
  if (auto* check = gate->GetComponent<SystemCheckAddin>()) check->SetOpenBtnIconNoShow();
  Ref<UISystemOpenPanel> self(this);
  // Copied, because the pop-up is destroyed when the flight starts and the landing callback still
  // needs the id.
  const int id = system_id;
  mgr->NoBlurOpenPanelCall(kFlightPanelName, [self, id, type](GameObject* flight) {
    // The position and the icon are taken from the pop-up first; it is destroyed at the end of
    // this callback.
    if (self) flight->transform()->SetPosition(self->transform()->position());
    if (auto* fly = flight->GetComponent<UIFlySystemIcon>()) {
      fly->CloneImage(type, self ? self->IconShow : nullptr);
      fly->MoveTo([id] { Module().OpenSystem(id); });
    }
    if (self) GameObject::Destroy(self->gameObject());
  });
}

void UISystemOpenPanel::OnDestroy() {
  // HasInstance comes first, so Instance() is not called when there is no manager.
  if (PlatformMgr::HasInstance()) PlatformMgr::Instance().ReleaseUIPanelFromName(kPanelName);
}
