/*
 * Shows, greys or hides its object by the state of the feature `_type`: 2 is open, 1 is shown but
 * not open, 0 is hidden. IsCheckOpen derives the state from the SystemOpen module and the
 * SystemHelper table, and SetState applies it. Update does this once whenever `isCheck` is set,
 * while EventCheckSystem can also open the feature, at once or by way of a window.
 */
#include "ui/SystemCheckAddin.h"

#include <stdexcept>
#include <string>

#include "config/HelperMgr.h"
#include "config/SystemHelper.h"
#include "core/GlobalFunc.h"
#include "core/WindowsManager.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(SystemCheckAddin, engine::Component) {
  type.Field("_type", &SystemCheckAddin::_type);
  type.Field("NoCtrlArray", &SystemCheckAddin::NoCtrlArray);
  type.Field("FlyToIcon", &SystemCheckAddin::FlyToIcon);
  type.Method("ShowNoOpen", &SystemCheckAddin::ShowNoOpen);
  type.Method("EventCheckSystem", &SystemCheckAddin::EventCheckSystem);
  type.Method("SetOpenBtnIconNoShow", &SystemCheckAddin::SetOpenBtnIconNoShow);
  type.Method("OpenIcon", &SystemCheckAddin::OpenIcon);
}

namespace {
SystemOpen& Module() { return PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen); }
const SystemHelper& Table() { return HelperMgr::Get<SystemHelper>(); }
}  // namespace

// Turns a gate left at None into an exception with the object's path, before the module or the
// table is asked about it.
void SystemCheckAddin::CheckType() const {
  if (_type == ESystemType::None)
    throw std::invalid_argument("Feature gate on " + gameObject()->Path() + " names no feature");
}

void SystemCheckAddin::Start() {
  CheckType();
  Module().InputCheckObj(_type, gameObject());
}

void SystemCheckAddin::Update() {
  if (!isCheck) return;
  // Cleared first, so a check that throws is not repeated on every frame.
  isCheck = false;
  SetState(IsCheckOpen());
}

int SystemCheckAddin::IsCheckOpen() const {
  CheckType();
  // The module is asked first: a feature already open gives 2 even if the table also lists it as
  // shown but not open.
  if (Module().IsOpen(_type)) return 2;
  if (Table().IsShowButNoOpen(_type)) return 1;
  return 0;
}

void SystemCheckAddin::ShowNoOpen() {
  if (IsCheckOpen() != 1) return;
  GlobalFunc::MorePiaoZi(Table().GetNoOpenShow(static_cast<int>(_type)));
}

void SystemCheckAddin::SetState(int state) {
  if (state != 0 && state != 1 && state != 2) return;
  // A hidden object returns before the tinting, so its images keep their last colour.
  if (state == 0) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  const engine::Color tint = state == 2 ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
  for (auto& img : NoCtrlArray)
    if (img.IsLive()) img->SetColor(tint);
}

void SystemCheckAddin::EventCheckSystem() {
  CheckType();
  SystemOpen& open = Module();
  const int id = static_cast<int>(_type);
  if (open.IsOpen(_type)) {
    SetState(2);
    return;
  }
  if (Table().IsShowButNoOpen(_type)) SetState(1);
  if (!Table().IsOpen(id)) return;
  // The window for this feature has been queued already; a further event must not queue it twice.
  if (open.IsPushWindows(_type)) return;
  if (Table().IsShowWindows(id)) {
    // With a window, the feature is only tagged and queued here; OpenSystem is not called and the
    // object keeps its present look.
    open.PushWindowsTag(_type);
    WindowsManager::Instance().PushMission(EWinMissionType::SystemOpen, "UISystemOpenPanel", std::to_string(id),
                                           EWinMissionPriority::MaxSuper);
    return;
  }
  open.OpenSystem(_type);
  SetState(2);
}

// The icon is scaled to zero and not deactivated; OpenIcon brings it back at scale 1.
void SystemCheckAddin::SetOpenBtnIconNoShow() {
  SetState(2);
  if (FlyToIcon.IsLive()) FlyToIcon->transform()->SetLocalScale({0, 0, 0});
}

void SystemCheckAddin::OpenIcon() {
  if (FlyToIcon.IsLive()) FlyToIcon->transform()->SetLocalScale({1, 1, 1});
}
