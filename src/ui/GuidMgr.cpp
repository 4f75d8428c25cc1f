/*
 * Walks the player through the tutorial table one step at a time. Three countdown timers drive it
 * from Update: one waits until a step can be shown, one polls the step's condition and one polls
 * for hiding the tip. CheckShow hands the step to WeakGuidMgr, whose callbacks return as a click
 * or a stop; a click or a fulfilled condition leads to Advance, which arms the show timer for the
 * next step. curId is the step in work, while the Guid module holds the stored one.
 */
#include "ui/GuidMgr.h"

#include "config/GuidHelper.h"
#include "config/HelperMgr.h"
#include "data/Guid.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "data/Xianzhi.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/WeakGuidMgr.h"

REGISTER_COMPONENT(GuidMgr, engine::Component) {
  type.Field("GuidChatBox", &GuidMgr::GuidChatBox);
  type.Field("txtTip", &GuidMgr::txtTip);
  type.Method("Init", &GuidMgr::Init);
  type.Method("Clear", &GuidMgr::Clear);
}

namespace {
engine::Ref<GuidMgr> g_instance;

const GuidHelper& Table() { return HelperMgr::Get<GuidHelper>(); }
Guid& Module() { return PlayerData::GetDataForId<Guid>(DataEnum::Guid); }
int Counter(int xianzhiId) {
  return PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(static_cast<XianZhiEnum>(xianzhiId));
}
// A step inside the table (0 or less is no tutorial, beyond the table the tutorial is over).
bool InTable(int id) { return id > 0 && !Table().CheckMax(id); }
}  // namespace

GuidMgr* GuidMgr::Instance() {
  // The cached reference dies with its object, and the next call then searches the scene again.
  // The result is null when the path finds nothing.
  if (g_instance.IsLive()) return g_instance.get();
  engine::GameObject* obj = engine::GameObject::Find(kPath);
  GuidMgr* mgr = obj ? obj->GetComponent<GuidMgr>() : nullptr;
  g_instance = engine::Ref<GuidMgr>(mgr);
  return mgr;
}

void GuidMgr::ForgetInstance() { g_instance = {}; }

void GuidMgr::Start() {
  EventManager& bus = EventManager::Instance();
  bus.AddEventListener(CV_EventType::StartFight, this, &GuidMgr::OnStartFight);
  bus.AddEventListener(CV_EventType::ExitFight, this, &GuidMgr::OnExitFight);
  listening_ = true;
}

void GuidMgr::OnDestroy() {
  if (!listening_) return;
  EventManager& bus = EventManager::Instance();
  bus.RemoveEventListener(CV_EventType::StartFight, this, &GuidMgr::OnStartFight);
  bus.RemoveEventListener(CV_EventType::ExitFight, this, &GuidMgr::OnExitFight);
  listening_ = false;
}

void GuidMgr::Update() {
  // Unscaled time, so the tutorial goes on while the game's time scale is 0.
  const float dt = engine::Time::unscaledDeltaTime();
  // True once, in the frame the timer runs out; a timer at 0 is off. With 0.3 s frames, 0.5 goes
  // to 0.2, then below zero and is set to 0. That happens before the check runs, so the check can
  // arm its own timer again.
  auto due = [dt](float& timer) {
    if (timer <= 0) return false;
    timer -= dt;
    if (timer > 0) return false;
    timer = 0;
    return true;
  };
  if (due(checkShowTimer)) CheckShow();
  if (due(checkConditionTimer)) CheckCondition();
  if (due(checkHideTipTimer)) CheckHideTip();
}

void GuidMgr::Init() {
  Guid& guid = Module();
  const int id = guid.GetCurId();
  if (!InTable(id)) {
    HideTip();
    return;
  }
  const int need = static_cast<int>(Table().GetXianZhiId(id));
  // A step whose condition is open, or that has none, restarts from the first step of its state.
  // With a required value of 3, a counter of 2 goes back and a counter of 3 moves on to the next
  // step.
  if (need <= 0 || Counter(need) < Table().GetXianZhiValue(id)) {
    curId = Table().GetStateFirst(id);
    guid.SetId(curId);
  } else {
    curId = guid.NextId();
  }
  checkShowTimer = checkCD;
}

// Shows the current step once its feature is open and its target object exists; until then it
// tries again every checkCD seconds. Past the end of the table it stops the show and condition
// timers.
void GuidMgr::CheckShow() {
  if (curId > 0 && Table().CheckMax(curId)) {
    guiding = false;
    checkShowTimer = 0;
    checkConditionTimer = 0;
    return;
  }
  if (curId <= 0) return;  // no tutorial
  const ESystemType feature = Table().GetReferSystem(curId);
  if (static_cast<int>(feature) > 0 &&
      !PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(feature)) {
    checkShowTimer = checkCD;
    return;
  }
  const std::string path = Table().GetTargetPath(curId);
  if (!path.empty() && !engine::GameObject::Find(path)) {
    checkShowTimer = checkCD;
    return;
  }
  // A step already on show is not handed over twice.
  if (guiding) return;
  guiding = true;
  if (WeakGuidMgr* weak = WeakGuidMgr::Instance()) {
    // The callbacks may outlive this component, so they hold a checked reference instead of
    // `this`.
    engine::Ref<GuidMgr> self(this);
    weak->SetGuid(
        Table().GetWeakGuidId(curId), -1, true, Table().IsShowShouZhi(curId), nullptr,
        [self] {
          if (self.IsLive()) self->OnGuidClick();
        },
        [self] {
          if (self.IsLive()) self->OnStopGuid();
        });
  }
  checkShowTimer = 0;
  checkConditionTimer = checkConditionCD;
  hideTipXianzhiId = Table().GetHideTipXianZhiId(curId);
  hideTipXianzhiValue = Table().GetHideTipXianZhiValue(curId);
  checkHideTipTimer = checkHideTipCD;
  FormatTip();
}

void GuidMgr::FormatTip() {
  if (!InTable(curId) || !guiding) {
    HideTip();
    return;
  }
  const std::string tip = Table().GetTip(curId);
  if (txtTip.IsLive()) txtTip->SetText(tip);
  if (GuidChatBox.IsLive()) GuidChatBox->SetActive(!tip.empty());
}

void GuidMgr::HideTip() {
  if (GuidChatBox.IsLive()) GuidChatBox->SetActive(false);
}

// Callers clear `guiding` first, or CheckShow would stop at its guard and the next step would not
// appear.
void GuidMgr::Advance() {
  if (WeakGuidMgr* weak = WeakGuidMgr::Instance()) weak->NextCurGuid();
  curId = Module().NextId();
  if (Table().CheckMax(curId))
    HideTip();
  else
    checkShowTimer = checkCD;
}

void GuidMgr::OnGuidClick() {
  if (!InTable(curId)) return;
  // A condition step ends only by its condition.
  if (static_cast<int>(Table().GetXianZhiId(curId)) > 0) {
    CheckCondition();
    return;
  }
  guiding = false;
  checkConditionTimer = 0;
  Advance();
}

bool GuidMgr::CheckCondition() {
  if (!InTable(curId)) return false;
  const int need = static_cast<int>(Table().GetXianZhiId(curId));
  // A step without a condition ends the polling here, as the timer is not armed again; it waits
  // for the click.
  if (need <= 0) return true;
  if (Counter(need) < Table().GetXianZhiValue(curId)) {
    checkConditionTimer = checkConditionCD;
    return false;
  }
  checkConditionTimer = 0;
  guiding = false;
  HideTip();
  Advance();
  return true;
}

// Hides the tip once its own counter is reached, though the step itself goes on. Clearing the id
// keeps a later check from hiding it again.
void GuidMgr::CheckHideTip() {
  if (curId > 0 && Table().CheckMax(curId)) return;
  if (hideTipXianzhiId > 0 && Counter(hideTipXianzhiId) >= hideTipXianzhiValue) {
    hideTipXianzhiId = 0;
    hideTipXianzhiValue = 0;
    HideTip();
    return;
  }
  checkHideTipTimer = checkHideTipCD;
}

// Goes back to the first step of the current state, in the module too, and shows it again after
// checkCD.
void GuidMgr::OnStopGuid() {
  if (!InTable(Module().GetCurId()) || !InTable(curId)) return;
  curId = Table().GetStateFirst(curId);
  Module().SetId(curId);
  // Has to run while `guiding` is still set, because FormatTip hides the box otherwise.
  FormatTip();
  guiding = false;
  checkShowTimer = checkCD;
}

// Only the pointer and the tip are hidden for the fight; step and timers stay as they are.
void GuidMgr::OnStartFight(const std::string&, const std::string&, const std::string&) {
  if (WeakGuidMgr* weak = WeakGuidMgr::Instance()) weak->HideShouZhi();
  HideTip();
}

void GuidMgr::OnExitFight(const std::string&, const std::string&, const std::string&) {
  if (WeakGuidMgr* weak = WeakGuidMgr::Instance()) weak->ShowShouZhi();
  if (GuidChatBox.IsLive()) GuidChatBox->SetActive(true);
  // Comes last and has the final say: the box is hidden again when no step is on show or its tip
  // is empty.
  FormatTip();
}
