/*
 * Runs the boss page as one selection with everything redrawn around it. Start builds a head per
 * configured boss and selects today's; SelectBossHead swaps the skeleton and background, which are
 * loaded once per boss and then cached, and ends in Refresh, which recomputes texts, visibility
 * and countdown from the game clock. Update only ticks what Refresh and the skeleton code have set
 * up: the countdown and the speech line. Template loads, the server time and the ranking download
 * answer later through callbacks, so each of these holds a Ref to the page and checks that it
 * still exists before touching it.
 */
#include "panels/trial/UIZJShiLian_InfoPanel.h"

#include <charconv>

#include "battle/FightMgr.h"
#include "battle/ShiLianBossAddin.h"
#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/ShiLianAllPassAddHelper.h"
#include "config/ShiLianBossHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Equipment.h"
#include "data/PlayerData.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/common/GameClock.h"
#include "panels/trial/TrialPanels.h"
#include "panels/trial/UIZJShiLianPanel.h"
#include "ui/CheckRedAddin.h"

// txtWaitTime is not registered: Start looks it up by name under WaitInfo.
REGISTER_COMPONENT(UIZJShiLian_InfoPanel, engine::Component) {
  type.Field("bossRoot", &UIZJShiLian_InfoPanel::bossRoot);
  type.Field("bossHeadPref", &UIZJShiLian_InfoPanel::bossHeadPref);
  type.Field("WaitInfo", &UIZJShiLian_InfoPanel::WaitInfo);
  type.Field("HPBox", &UIZJShiLian_InfoPanel::HPBox);
  type.Field("txtChallengePerson", &UIZJShiLian_InfoPanel::txtChallengePerson);
  type.Field("txtReleaseTime", &UIZJShiLian_InfoPanel::txtReleaseTime);
  type.Field("txtHurtAdd", &UIZJShiLian_InfoPanel::txtHurtAdd);
  type.Field("RankReward", &UIZJShiLian_InfoPanel::RankReward);
  type.Field("btnGroup", &UIZJShiLian_InfoPanel::btnGroup);
  type.Field("enterRedAddin", &UIZJShiLian_InfoPanel::enterRedAddin);
  type.Field("hpWidth", &UIZJShiLian_InfoPanel::hpWidth);
  type.Method("OnStartChallengeClick", &UIZJShiLian_InfoPanel::OnStartChallengeClick);
  type.Method("OnHurtRankClick", &UIZJShiLian_InfoPanel::OnHurtRankClick);
  type.Method("OnRankRewardEnterClick", &UIZJShiLian_InfoPanel::OnRankRewardEnterClick);
}

namespace {
const ShiLianBossHelper& Bosses() { return HelperMgr::Get<ShiLianBossHelper>(); }
ZJShiLian& Trial() { return PlayerData::GetDataForId<ZJShiLian>(DataEnum::ZJShiLian); }
int PassCnt() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt(); }

// std::to_chars ignores the locale, so the separator is a dot everywhere, and it writes no
// terminator, hence the string is built from the range up to `end`. With at most three decimals
// even the largest float takes 43 characters and a sign, so 64 are enough. HpText(0.75) passes 75
// with three decimals and gets "75.000".
std::string Fixed(float value, int decimals) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void Toast(const std::string& text) { GlobalFunc::MorePiaoZi(text); }

engine::Text* TextOf(engine::GameObject* obj) { return obj ? obj->GetComponent<engine::Text>() : nullptr; }
}  // namespace

std::string UIZJShiLian_InfoPanel::HurtAddText(float percent) { return "+" + Fixed(percent, 1) + "%"; }
std::string UIZJShiLian_InfoPanel::HpText(float share) { return Fixed(share * 100.0f, 3) + "%"; }

std::string UIZJShiLian_InfoPanel::WeaponKindKey(int weaponType) {
  switch (weaponType) {
    case 1: return "jian_lei";
    case 2: return "qiang_gun_lei";
    case 3: return "dao_lei";
    default: return "";
  }
}

// 0 stands for no selection, and also for a selected head that no longer exists. Refresh returns
// on it before it touches a widget.
int UIZJShiLian_InfoPanel::SelectedBoss() const {
  const UIZJShiLianBossHeadItem* head = curSelect.get();
  return head ? head->bossId : 0;
}

// Callers may pass a Ref's get() unchecked: a null root, a missing path and a child without a Text
// all end in the same log line, where "?" replaces the name of a null root.
void UIZJShiLian_InfoPanel::SetChild(engine::GameObject* root, const std::string& path, const std::string& text) const {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  if (engine::Text* label = t ? TextOf(t->gameObject()) : nullptr) label->SetText(text);
  else engine::Log::Error("UIZJShiLian_InfoPanel: no text at " + (root ? root->name() : std::string("?")) + "/" + path);
}

void UIZJShiLian_InfoPanel::Show(engine::GameObject* root, const std::string& path, bool on) const {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  if (t) t->gameObject()->SetActive(on);
  else engine::Log::Error("UIZJShiLian_InfoPanel: nothing at " + (root ? root->name() : std::string("?")) + "/" + path);
}

// The order matters: selecting a head below reaches ShowSpine, which copies showDialogCD into
// dialogTimer, and Refresh, which writes the waiting time into txtWaitTime. Both must be set
// before the heads are built and selected.
void UIZJShiLian_InfoPanel::Start() {
  showDialogCD = static_cast<float>(HelperMgr::Get<CanshuHelper>().GetShiLianWindowDialogShowInterval());
  if (engine::GameObject* wait = WaitInfo.get())
    if (engine::Transform* t = wait->transform()->Find("txtReleaseTime")) txtWaitTime = engine::Ref<engine::Text>(TextOf(t->gameObject()));
  if (engine::GameObject* box = HPBox.get())
    if (engine::Transform* bar = box->transform()->Find("HpDi"))
      if (auto* rect = bar->gameObject()->rectTransform()) hpSize = rect->sizeDelta;

  const int today = Trial().bossIdToday;
  UIZJShiLianBossHeadItem* todayHead = nullptr;
  if (!bossHeadPref || !bossRoot) {
    engine::Log::Error("UIZJShiLian_InfoPanel: no head template or head root");
  } else {
    for (int i = 0, n = Bosses().GetLen(); i < n; ++i) {
      engine::GameObject* obj = engine::Instantiate(*bossHeadPref, bossRoot.get());
      auto* head = obj ? obj->GetComponent<UIZJShiLianBossHeadItem>() : nullptr;
      if (!head) {
        engine::Log::Error("UIZJShiLian_InfoPanel: the head template carries no UIZJShiLianBossHeadItem");
        continue;
      }
      obj->SetActive(true);
      head->Init(Bosses().GetBossIdByConfigIndex(i));
      head->SetOwner(this);
      heads_.emplace_back(head);
      // Only the first head of today's boss is held back for selection after the loop. The others,
      // a duplicate of today's included, start out unselected.
      if (head->bossId == today && !todayHead) todayHead = head;
      else head->OnUnselect();
    }
  }
  // SelectBossHead already ends in Refresh. Without a head for today curSelect stays empty, and
  // the Refresh below returns at once, so the widgets stay untouched until a head is selected.
  if (todayHead) SelectBossHead(todayHead);
  Refresh();
  EventManager::Instance().AddEventListener(CV_EventType::ZJShiLianSwitchChallengeBoss, this, &UIZJShiLian_InfoPanel::OnSwitchBoss);
  // Start may not have run when the page is destroyed; the flag lets OnDestroy remove the listener
  // only if it was added.
  listening_ = true;
}

void UIZJShiLian_InfoPanel::OnDestroy() {
  if (listening_)
    EventManager::Instance().RemoveEventListener(CV_EventType::ZJShiLianSwitchChallengeBoss, this, &UIZJShiLian_InfoPanel::OnSwitchBoss);
  listening_ = false;
  webTime_.Drop();
}

void UIZJShiLian_InfoPanel::SelectBossHead(UIZJShiLianBossHeadItem* item) {
  if (!item || item == curSelect.get()) return;
  if (UIZJShiLianBossHeadItem* old = curSelect.get()) {
    // The old boss's objects are hidden, not destroyed, and stay in the maps under its id, so
    // returning to it needs no new load. An entry still loading holds an empty Ref and is skipped
    // here; its callback hides the object on arrival, because the selection has moved on by then.
    if (auto it = bossSpine.find(old->bossId); it != bossSpine.end() && it->second) it->second->SetActive(false);
    if (auto it = bossBG.find(old->bossId); it != bossBG.end() && it->second) it->second->SetActive(false);
    old->OnUnselect();
  }
  // Must come before ShowSpine, ShowBG and Refresh, which all take the boss from curSelect through
  // SelectedBoss.
  curSelect = engine::Ref<UIZJShiLianBossHeadItem>(item);
  item->OnSelect();
  if (CheckRedAddin* red = enterRedAddin.get()) {
    red->SetTypeStr(std::to_string(item->bossId));
    red->ResetInit();
  }
  ShowSpine();
  ShowBG();
  Refresh();
}

// Three cases are told apart by the map: no entry means the skeleton was never requested, an empty
// Ref that there is no object to show yet, and a filled one that it can be shown at once.
void UIZJShiLian_InfoPanel::ShowSpine() {
  const int id = SelectedBoss();
  if (auto it = bossSpine.find(id); it != bossSpine.end()) {
    // Still loading when the Ref is empty: its arrival shows it.
    if (engine::GameObject* obj = it->second.get()) {
      obj->SetActive(true);
      ShowDialog();
      dialogTimer = showDialogCD;
    }
    return;
  }
  // Entered before the load starts, so that switching away and back while it runs does not request
  // the skeleton twice. The entry also stays when SpineRoot is missing, which limits that error to
  // one per boss.
  bossSpine[id] = {};
  engine::Transform* root = transform()->Find("SpineRoot");
  if (!root) {
    engine::Log::Error("UIZJShiLian_InfoPanel: no SpineRoot");
    return;
  }
  engine::Ref<UIZJShiLian_InfoPanel> self(this);
  GlobalFunc::LoadTemplate(Bosses().GetSpinePath(id), root->gameObject(), [self, id](engine::GameObject* obj) {
    UIZJShiLian_InfoPanel* page = self.get();
    if (!page) return;  // the parent is the page's own child: nothing arrives once it is gone
    if (auto* skeleton = obj->GetComponentInChildren<engine::SkeletonGraphic>(true))
      if (skeleton->animationState()) skeleton->animationState()->SetAnimation(0, "daiji", true);
    if (auto* unit = obj->GetComponent<ShiLianBossAddin>()) unit->SetBossId(id);
    // Stored before ShowDialog, which finds the object through bossSpine and would do nothing
    // without it.
    page->bossSpine[id] = engine::Ref<engine::GameObject>(obj);
    // The selection may have changed during the load. If boss 1 is picked and then boss 2 before
    // skeleton 1 arrives, skeleton 1 is cached but hidden, and picking boss 1 again takes the
    // cached branch of ShowSpine.
    if (page->SelectedBoss() == id) {
      page->ShowDialog();
      page->dialogTimer = page->showDialogCD;
    } else {
      obj->SetActive(false);
    }
  });
}

// Caches by boss id in the same way as ShowSpine, with an empty entry while the load runs, but
// starts no speech line.
void UIZJShiLian_InfoPanel::ShowBG() {
  const int id = SelectedBoss();
  if (auto it = bossBG.find(id); it != bossBG.end()) {
    if (engine::GameObject* obj = it->second.get()) obj->SetActive(true);
    return;
  }
  bossBG[id] = {};
  engine::Transform* root = transform()->Find("SceneRoot");
  if (!root) {
    engine::Log::Error("UIZJShiLian_InfoPanel: no SceneRoot");
    return;
  }
  engine::Ref<UIZJShiLian_InfoPanel> self(this);
  GlobalFunc::LoadTemplate(Bosses().GetBGPath(id), root->gameObject(), [self, id](engine::GameObject* obj) {
    UIZJShiLian_InfoPanel* page = self.get();
    if (!page) return;
    page->bossBG[id] = engine::Ref<engine::GameObject>(obj);
    if (page->SelectedBoss() != id) obj->SetActive(false);
    // Done once per loaded background, even for one just hidden, because the cached branch above
    // only switches the object on.
    if (engine::GameObject* image = obj->FindChild("Image"))
      if (auto* graphic = image->GetComponent<engine::Image>()) graphic->SetColor({1, 1, 1, 0.3f});
  });
}

// Does nothing while the skeleton is still loading; the load callback calls it again once the
// object is stored.
void UIZJShiLian_InfoPanel::ShowDialog() {
  auto it = bossSpine.find(SelectedBoss());
  engine::GameObject* obj = it != bossSpine.end() ? it->second.get() : nullptr;
  if (auto* unit = obj ? obj->GetComponent<ShiLianBossAddin>() : nullptr) unit->ShowWindowDialog();
}

// Safe to repeat at any time, since it derives everything from the selection, the trial data and
// the current time. The head selection, the boss switch event and a challenge refused for its day
// all come through here.
void UIZJShiLian_InfoPanel::Refresh() {
  const int boss = SelectedBoss();
  if (boss == 0) return;
  const ShiLianBossHelper& bosses = Bosses();
  const int64_t now = game_clock::NowSeconds();
  const int week = game_clock::Weekday(now);
  const int open = bosses.GetOpenWeek(boss);
  // Set before anything else is drawn: WriteCountdown picks its label by this flag, and the
  // visibility switches below follow it too.
  isTodayBoss = open == week;

  // The full-clear bonus and extra reward belong to the selected boss, so they are redrawn
  // with it (with the reward icon below), not only when the page opens.
  const int n = PassCnt();
  const ShiLianAllPassAddHelper& extras = HelperMgr::Get<ShiLianAllPassAddHelper>();
  if (engine::Text* t = txtHurtAdd.get()) t->SetText(HurtAddText(extras.GetHurtAddRatioShow(n, boss)));
  SetChild(RankReward.get(), "txtReward", "+" + std::to_string(extras.GetExtraAdd(n, boss)));

  ZJShiLian& trial = Trial();
  if (isTodayBoss) {
    engine::GameObject* box = HPBox.get();
    const float share = trial.GetBossHpNow();
    SetChild(box, "HPinfo/txtName", bosses.GetName(boss));
    SetChild(box, "HPinfo/txtHp", HpText(share));
    // The bar is scaled by its width alone: with the default hpWidth of 503, a share of 0.75 gives
    // 377.25, and the height is kept.
    if (engine::Transform* bar = box ? box->transform()->Find("HpDi") : nullptr)
      if (auto* rect = bar->gameObject()->rectTransform()) rect->sizeDelta = {share * hpWidth, rect->sizeDelta.y};
    if (engine::Text* t = txtChallengePerson.get()) t->SetText(std::to_string(trial.GetChallengePerson()));
    countTime = static_cast<int>(game_clock::SecondsToNextDay(now));
  } else {
    SetChild(WaitInfo.get(), "txtName", bosses.GetName(boss));
    SetChild(WaitInfo.get(), "txt", HelperMgr::GetLang1("can_challenge_before"));
    // An opening day outside 0 to 6 has no start to count to, so the time is shown as zero.
    countTime = open >= 0 && open <= 6 ? game_clock::Distance(now, game_clock::StartOfWeekday(now, open)) : 0;
  }
  WriteCountdown();

  // Restarts a full step, so the value just written stands for one whole `cd` before Update lowers
  // it.
  timer = cd;
  if (engine::GameObject* box = HPBox.get()) box->SetActive(isTodayBoss);
  if (engine::Text* t = txtReleaseTime.get()) t->gameObject()->SetActive(isTodayBoss);
  if (engine::Transform* person = transform()->Find("ChallengePerson")) person->gameObject()->SetActive(isTodayBoss);
  if (engine::GameObject* wait = WaitInfo.get()) wait->SetActive(!isTodayBoss);

  // The ranking button also stays for the boss GetRewardBossId names for today's weekday, so that
  // ranking can be reached when the boss itself can no longer be challenged.
  Show(btnGroup.get(), "btnRank", isTodayBoss || bosses.GetRewardBossId(week) == boss);
  Show(btnGroup.get(), "btnChallenge", isTodayBoss);

  if (engine::Transform* icon = RankReward ? RankReward->transform()->Find("Image") : nullptr)
    if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
      if (const int item = extras.GetRewardItem(n, boss); item > 0)
        GlobalFunc::LoadTextureToImage(HelperMgr::Get<CurrencyHelper>().GetIconPath(item), image, {}, true);
}

// Clamps for display only, since countTime itself can fall below zero: a count of 0 set by Refresh
// becomes -1 on the next tick and is still written as zero.
void UIZJShiLian_InfoPanel::WriteCountdown() {
  const int64_t left = countTime > 0 ? countTime : 0;
  if (isTodayBoss) {
    if (engine::Text* t = txtReleaseTime.get()) {
      std::string text = HelperMgr::GetLang1("challenge_release_time_desc");
      GlobalFunc::FillBuilder(text, 0, TimeTool::numToTimeWithTotalHour(left));
      t->SetText(text);
    }
  } else if (engine::Text* t = txtWaitTime.get()) {
    t->SetText(TimeTool::numToTimeWithTotalHour(left));
  }
}

// Called once per countdown tick, so with the default values the ranking data counts as stale
// after ten ticks. The flag is only raised here; a finished download in OnRankRewardEnterClick
// clears it and restarts the count.
void UIZJShiLian_InfoPanel::CheckNeedRefresh() {
  if (++needRefreshTime >= needRefreshCD) {
    isNeedRefreshData = true;
    needRefreshTime = 0;
  }
}

void UIZJShiLian_InfoPanel::Update() {
  const float dt = engine::Time::deltaTime();
  // The timer is reset to `cd` without carrying over the overshoot, and a frame takes off one tick
  // at most, however long it was. The count is therefore an approximation between two calls of
  // Refresh, which reads the clock again.
  if (timer > 0) {
    timer -= dt;
    if (timer <= 0) {
      --countTime;
      WriteCountdown();
      // At zero the timer is left stopped, which ends the countdown and the staleness count with
      // it until Refresh starts the timer again.
      if (countTime > 0) timer = cd;
      CheckNeedRefresh();
    }
  }
  // Idle until a skeleton has been shown, which sets the first interval. With an interval of 0 the
  // line appears when the skeleton is shown but does not repeat.
  if (dialogTimer > 0) {
    dialogTimer -= dt;
    if (dialogTimer <= 0) {
      ShowDialog();
      dialogTimer = showDialogCD;
    }
  }
}

void UIZJShiLian_InfoPanel::OnStartChallengeClick() {
  // A request that never answers keeps the button deaf until the page is opened again.
  if (isInGettingWebTime) return;
  // Both flags change before the request goes out, so that an answer arriving during the call
  // itself would not be overwritten.
  isCheckWebTime = false;
  isInGettingWebTime = true;
  engine::Ref<UIZJShiLian_InfoPanel> self(this);
  webTime_.Request(
      [self] {
        if (UIZJShiLian_InfoPanel* page = self.get()) page->AnswerChallenge();
      },
      this);
}

// Runs once the server's time has arrived. The weekday is checked again here because the day may
// have changed since the buttons were drawn; in that case Refresh brings the page up to date after
// the message.
void UIZJShiLian_InfoPanel::AnswerChallenge() {
  isCheckWebTime = true;
  isInGettingWebTime = false;
  const ShiLianBossHelper& bosses = Bosses();
  if (bosses.GetOpenWeek(SelectedBoss()) != game_clock::Weekday(game_clock::NowSeconds())) {
    Toast(HelperMgr::GetLang1("can_not_challenge_time"));
    Refresh();
    return;
  }
  const int boss = Trial().bossIdToday;
  const int need = static_cast<int>(bosses.GetWeaponType(boss));
  // Compared as plain integers, the form WeaponKindKey takes as well. A needed kind of 2 fills the
  // message with the text for "qiang_gun_lei", an unknown kind with nothing.
  if (need != static_cast<int>(PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetEquipWeaponType())) {
    std::string text = HelperMgr::GetLang1("challenge_need_weapon_type_desc");
    const std::string key = WeaponKindKey(need);
    GlobalFunc::FillBuilder(text, 0, key.empty() ? std::string() : HelperMgr::GetLang1(key));
    Toast(text);
    return;
  }
  // Clearing the panels may take this page with it, so the lines after it use only the local
  // `boss` and no member.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->ClearAllPanel();
  if (FightMgr* fight = FightMgr::Instance.get()) fight->StartShiLianFight(boss);
  else engine::Log::Error("UIZJShiLian_InfoPanel: no fight view to start the trial in");
}

void UIZJShiLian_InfoPanel::OnHurtRankClick() {
  // Copied into the callback, so the panel gets the boss selected at the click even if the
  // selection changes before it opens.
  const int boss = SelectedBoss();
  // Opened without a backdrop of its own, so the boss page stays open behind it.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
    panels->NoBlurOpenPanelCall(kRankPanel, [boss](engine::GameObject* panel) { TrialPageCalls::RankPanelInit(panel, boss); });
}

void UIZJShiLian_InfoPanel::OnRankRewardEnterClick() {
  if (CheckRedAddin* red = enterRedAddin.get()) red->MakeRed();
  const int boss = SelectedBoss();
  // Captures the boss id alone and not the page, so it can run both at once and from the download
  // callback, for the boss that was clicked.
  auto open = [boss] {
    if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
      panels->NoBlurOpenPanelCall(kRankRewardPanel,
                                  [boss](engine::GameObject* panel) { TrialPageCalls::RankRewardPanelInit(panel, boss); });
  };
  // The stored ranking is reused only if it exists, belongs to this boss and is not stale.
  // isNeedRefreshData starts out true, so the first click on a newly opened page downloads it.
  ZJShiLian& trial = Trial();
  // A ranking downloaded for another boss does not count: the panel would show that boss's ranks.
  if (trial.player100ShiLianRank && trial.player100ShiLianRankBossId == boss && !isNeedRefreshData) {
    open();
    return;
  }
  Toast(HelperMgr::GetLang1("data_loading"));
  engine::Ref<UIZJShiLian_InfoPanel> self(this);
  trial.LoadRankData(
      boss,
      [self, open] {
        UIZJShiLian_InfoPanel* page = self.get();
        if (!page) return;  // the player left the trial panel meanwhile
        open();
        // Stale again ten countdown ticks after this download.
        page->isNeedRefreshData = false;
        page->needRefreshTime = 0;
      },
      1, 3);
}
