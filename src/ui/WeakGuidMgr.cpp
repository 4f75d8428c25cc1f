/*
 * Runs a chain of guide ids, one at a time, between a manager and the controls it points at.
 * SetGuid fills the queue, and Update then repeats FindAttempt until a WeakGuidPoint with the
 * current id calls RequestCreateArrow from its event handler. A click comes back through
 * OnGuidClick, which moves the chain on unless the caller asked to do that itself. The current id,
 * the found flag and three countdowns hold the whole state, and ResetGuid clears them together.
 * Points and manager meet through the event bus and Instance(), so a point must tolerate a missing
 * manager.
 */
#include "ui/WeakGuidMgr.h"

#include "config/HelperMgr.h"
#include "config/WeakGuidHelper.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(WeakGuidMgr, engine::Component) {
  type.Field("jianTou", &WeakGuidMgr::jianTou);
  type.Field("chatBox", &WeakGuidMgr::chatBox);
  type.Field("txtTip", &WeakGuidMgr::txtTip);
  type.Method("NextCurGuid", &WeakGuidMgr::NextCurGuid);
  type.Method("ShowShouZhi", &WeakGuidMgr::ShowShouZhi);
  type.Method("HideShouZhi", &WeakGuidMgr::HideShouZhi);
  type.Method("OnStartOpenPanel", &WeakGuidMgr::OnStartOpenPanel);
}

REGISTER_COMPONENT(WeakGuidPoint, engine::Component) {
  type.Field("guidId", &WeakGuidPoint::guidId);
}

// The object is looked up by path at each call and not cached, so the result is good for immediate
// use and must be tested for null.
WeakGuidMgr* WeakGuidMgr::Instance() {
  engine::GameObject* obj = engine::GameObject::Find(kPath);
  return obj ? obj->GetComponent<WeakGuidMgr>() : nullptr;
}

void WeakGuidMgr::HideChatBox() {
  if (chatBox.IsLive()) chatBox->SetActive(false);
  if (txtTip.IsLive()) txtTip->SetText("");
}

void WeakGuidMgr::DestroyArrow() {
  if (curArrow.IsLive()) engine::GameObject::Destroy(curArrow.get());
  curArrow = {};
}

void WeakGuidMgr::ResetGuid() {
  HideChatBox();
  DestroyArrow();
  guidTimer = 0;
  waitHideTimer = 0;
  stopFindTimer = 0;
  isFoundGuidTar = false;
  // The id is set to zero before the cancel event goes out, so a listener that asks the manager
  // finds no current guide.
  const int old = curGuidId;
  curGuidId = 0;
  guidQue.clear();
  if (old > 0) EventManager::Instance().EventTrigger(CV_EventType::WeakGuidCancel, std::to_string(old), "", "");
}

// False means the chain is finished and has been reset; callers then must not arm the search. The
// stop callback does not run for a chain that ends this way.
bool WeakGuidMgr::NextGuid() {
  if (guidQue.empty()) {
    ResetGuid();
    return false;
  }
  HideChatBox();
  curGuidId = guidQue.front();
  guidQue.pop_front();
  stopFindTimer = stopFindCD;
  return true;
}

// With kFindCD at 0.1 and stopFindCD at its default of 100, a control is asked for at most about
// ten times a second, for about 100 seconds. FindAttempt re-arms only the first timer, so the
// second measures the whole search for one id.
void WeakGuidMgr::StartFindGuid() {
  guidTimer = kFindCD;
  stopFindTimer = stopFindCD;
}

void WeakGuidMgr::SetGuid(const std::vector<int>& list, float waitTime_, Action foundGuidCallback_,
                          Action clickGuidCallback_, Action stopGuidCallback_) {
  // The list form fixes the two switches: a click moves the chain on by itself, and the finger is
  // shown.
  Start(list, waitTime_, false, true, std::move(foundGuidCallback_), std::move(clickGuidCallback_),
        std::move(stopGuidCallback_));
}

void WeakGuidMgr::SetGuid(int guidId, float waitHideTime, bool isCustomStopGuid_, bool isShowShouZhi_,
                          Action foundGuidCallback_, Action clickGuidCallback_, Action stopGuidCallback_) {
  Start({guidId}, waitHideTime, isCustomStopGuid_, isShowShouZhi_, std::move(foundGuidCallback_),
        std::move(clickGuidCallback_), std::move(stopGuidCallback_));
}

void WeakGuidMgr::Start(const std::vector<int>& list, float wait, bool customStop, bool showFinger, Action found,
                        Action click, Action stop) {
  // The former guide is cancelled before its callbacks are replaced; its stop callback is not
  // called.
  ResetGuid();
  // Ids of zero or less mean no guide and are dropped: {0, 7, 3} queues 7 and 3.
  for (int id : list)
    if (id > 0) guidQue.push_back(id);
  waitTime = wait;
  foundGuidCallback = std::move(found);
  clickGuidCallback = std::move(click);
  stopGuidCallback = std::move(stop);
  isCustomStopGuid = customStop;
  isShowShouZhi = showFinger;
  if (NextGuid()) StartFindGuid();
}

void WeakGuidMgr::NextCurGuid() {
  if (curGuidId > 0)
    EventManager::Instance().EventTrigger(CV_EventType::WeakGuidCancel, std::to_string(curGuidId), "", "");
  // What belongs to the finished step goes before the next id is taken: the time left on the old
  // arrow would otherwise end the new step.
  DestroyArrow();
  waitHideTimer = 0;
  isFoundGuidTar = false;
  if (NextGuid()) StartFindGuid();
}

void WeakGuidMgr::ShowShouZhi() {
  if (curArrow.IsLive()) curArrow->SetActive(true);
}

void WeakGuidMgr::HideShouZhi() {
  if (curArrow.IsLive()) curArrow->SetActive(false);
}

void WeakGuidMgr::StopGuid() {
  // The callback may start another guide and so replace stopGuidCallback; running a copy keeps the
  // function alive until it returns. Chain and timers are untouched here, and Update calls
  // ResetGuid itself.
  if (Action stop = stopGuidCallback) stop();
}

bool WeakGuidMgr::RequestCreateArrow(engine::GameObject* target) {
  // The first control to answer for the current id receives the arrow.
  if (isFoundGuidTar || curGuidId <= 0 || !target) return false;
  // Set before the callback runs, so a second control that answers the same event is turned away.
  isFoundGuidTar = true;
  guidTimer = 0;
  stopFindTimer = 0;
  if (Action found = foundGuidCallback) found();
  DestroyArrow();
  CreateArrow(target);
  // A waitTime of zero or less starts no countdown, and the guide then waits for its click without
  // limit.
  if (waitTime > 0) waitHideTimer = waitTime;
  return true;
}

void WeakGuidMgr::CreateArrow(engine::GameObject* target) {
  // Without an arrow the guide still counts as found: its callback has run, and clicks and the
  // time limit work as usual.
  if (!isShowShouZhi || !jianTou) return;
  engine::GameObject* arrow = engine::Instantiate(*jianTou, target);
  if (!arrow) return;
  arrow->transform()->SetLocalPosition({0, 0, 0});
  // The arrow's own DelayDelete gets the guide's time, or is switched off for an untimed guide so
  // that it does not act on the template's setting.
  if (auto* fade = arrow->GetComponent<DelayDelete>()) {
    if (waitTime > 0) {
      fade->ResetTime(waitTime);
      fade->SetEnabled(true);
    } else {
      fade->SetEnabled(false);
    }
  }
  // One picture serves four directions by mirroring: a negative x scale flips it sideways, a
  // negative y scale upside down. Another value leaves the template's scale.
  switch (HelperMgr::Get<WeakGuidHelper>().GetArrowDir(curGuidId)) {
    case EGuidArrowDir::AppointRight: arrow->transform()->SetLocalScale({1, 1, 1}); break;
    case EGuidArrowDir::AppointLeft: arrow->transform()->SetLocalScale({-1, 1, 1}); break;
    case EGuidArrowDir::AppointUpLeft: arrow->transform()->SetLocalScale({1, -1, 1}); break;
    case EGuidArrowDir::AppointUpRight: arrow->transform()->SetLocalScale({-1, -1, 1}); break;
    default: break;
  }
  arrow->SetActive(true);
  curArrow = engine::Ref<engine::GameObject>(arrow);
}

void WeakGuidMgr::OnGuidClick(int guid) {
  if (curGuidId <= 0 || guid != curGuidId) return;
  // Moving on can end in callbacks being replaced, so the click callback is copied first. It runs
  // last, so a guide that it starts is not skipped by the step to the next id.
  Action click = clickGuidCallback;
  if (!isCustomStopGuid) NextCurGuid();
  if (click) click();
}

void WeakGuidMgr::FindAttempt() {
  // StartFindGuid is public and may arm the search again while an arrow is already placed; the
  // timers are then just cleared.
  if (isFoundGuidTar) {
    guidTimer = 0;
    stopFindTimer = 0;
    return;
  }
  if (curGuidId <= 0) return;
  // An id that uses a path is broadcast only when an object is found there; an id without a path
  // is broadcast at each attempt.
  const WeakGuidHelper& table = HelperMgr::Get<WeakGuidHelper>();
  // A control that is missing or inactive now may appear later: the attempt re-arms, so the
  // arrow comes as soon as it does (the give-up timer still ends a hopeless search).
  if (!table.IsUsePath(curGuidId) || engine::GameObject::Find(table.GetTargetPath(curGuidId)))
    EventManager::Instance().EventTrigger(CV_EventType::WeakGuidFindTarget, std::to_string(curGuidId), "", "");
  // The event may have found a control or ended the guide, so both conditions are tested again.
  if (!isFoundGuidTar && curGuidId > 0) guidTimer = kFindCD;
}

void WeakGuidMgr::Update() {
  const float dt = engine::Time::deltaTime();
  if (guidTimer > 0) {
    guidTimer -= dt;
    if (guidTimer <= 0) {
      // Zeroed before the call, because FindAttempt may arm the timer again. With frames of 0.04
      // s, 0.1 falls to 0.06, 0.02 and below zero, so the third frame makes the attempt.
      guidTimer = 0;
      FindAttempt();
    }
  }
  if (waitHideTimer > 0) {
    waitHideTimer -= dt;
    if (waitHideTimer <= 0) {
      waitHideTimer = 0;
      StopGuid();
      ResetGuid();
    }
  }
  if (stopFindTimer > 0) {
    stopFindTimer -= dt;
    if (stopFindTimer <= 0) {
      stopFindTimer = 0;
      // Giving up the search ends the chain without the stop callback, unlike an arrow whose time
      // runs out.
      ResetGuid();
    }
  }
}

// --- WeakGuidPoint ---

namespace {
// Start and OnDestroy both build their actions here, so each event must name the same handler in
// both places.
EventAction FindAction(WeakGuidPoint* self, void (WeakGuidPoint::*fn)(const std::string&)) {
  return EventAction::Bind(self, [self, fn](const std::string& id, const std::string&, const std::string&) {
    (self->*fn)(id);
  });
}
}  // namespace

void WeakGuidPoint::SetGuidId(int id) {
  guidId = id;
  idText_ = std::to_string(id);
  isClick = false;
}

void WeakGuidPoint::Start() {
  // The id may come from the template without SetGuidId, so its text, which the event handlers
  // compare, is made here too.
  idText_ = std::to_string(guidId);
  EventManager& bus = EventManager::Instance();
  bus.AddEventListener(CV_EventType::WeakGuidFindTarget, FindAction(this, &WeakGuidPoint::OnFind));
  bus.AddEventListener(CV_EventType::WeakGuidCancel, FindAction(this, &WeakGuidPoint::OnCancel));
  listening_ = true;
  engine::Ref<WeakGuidPoint> self(this);
  auto forward = [self] {
    if (self.IsLive()) self->OnPointer();
  };
  // A button takes precedence over an event trigger. A control with neither can still receive the
  // arrow but reports no click.
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    clickListener_ = button->onClick.AddListener(forward);
  } else if (auto* trigger = gameObject()->GetComponent<engine::EventTrigger>()) {
    entry = trigger->AddListener(engine::EventTriggerType::PointerUp, [forward](engine::PointerEventData&) { forward(); });
  }
}

void WeakGuidPoint::OnFind(const std::string& id) {
  if (id != idText_) return;
  WeakGuidMgr* mgr = WeakGuidMgr::Instance();
  // Only the control that was given the arrow holds it; a second one with the same id does not.
  if (mgr && mgr->RequestCreateArrow(gameObject())) isSelect = true;
}

void WeakGuidPoint::OnCancel(const std::string& id) {
  if (id != idText_) return;
  isClick = false;
  isSelect = false;
}

void WeakGuidPoint::OnPointer() {
  WeakGuidMgr* mgr = WeakGuidMgr::Instance();
  if (!mgr || mgr->GetCurGuidId() != guidId) return;
  // Set before the manager is told, since the click callback may close the panel. When the chain
  // moves on, the cancel event clears it again; under a custom stop it stays set, and a later
  // OnDestroy does not report a stop.
  isClick = true;
  mgr->OnGuidClick(guidId);
}

void WeakGuidPoint::OnDestroy() {
  // False if Start never ran, in which case there is nothing to remove.
  if (listening_) {
    EventManager& bus = EventManager::Instance();
    bus.RemoveEventListener(CV_EventType::WeakGuidFindTarget, FindAction(this, &WeakGuidPoint::OnFind));
    bus.RemoveEventListener(CV_EventType::WeakGuidCancel, FindAction(this, &WeakGuidPoint::OnCancel));
    listening_ = false;
  }
  if (clickListener_) {
    if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
  }
  if (entry) {
    if (auto* trigger = gameObject()->GetComponent<engine::EventTrigger>())
      trigger->RemoveListener(engine::EventTriggerType::PointerUp, entry);
    entry = 0;
  }
  // The guided control vanished before its click.
  if (isSelect && !isClick)
    if (WeakGuidMgr* mgr = WeakGuidMgr::Instance()) mgr->StopGuid();
}
