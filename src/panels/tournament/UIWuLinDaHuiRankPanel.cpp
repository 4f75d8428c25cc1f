/*
 * Loads and draws the ranking through a chain of platform requests, each started from the answer
 * to the one before: Init, OnTimeAnswer, ShowRank, OnRankAnswer. An answer can arrive after the
 * panel is destroyed, so the callbacks hold a Ref and check IsLive before they touch it. ResetRank
 * fills the cards and starts the row ticker, which Update drives and which calls CreateRow. The
 * way into the reward panel opens only once the ranking answer is in, because that panel reads the
 * ranking from the module.
 */
#include "panels/tournament/UIWuLinDaHuiRankPanel.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerData.h"
#include "data/WuLinDaHui.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/ranking/UIWxShouquanPanel.h"
#include "panels/tournament/UIWuLinDaHuiRankItem.h"
#include "ui/CheckRedAddin.h"

REGISTER_COMPONENT(UIWuLinDaHuiRankPanel, engine::Component) {
  type.Field("frontRankItems", &UIWuLinDaHuiRankPanel::frontRankItems);
  type.Field("rankScroll", &UIWuLinDaHuiRankPanel::rankScroll);
  type.Field("rankPref", &UIWuLinDaHuiRankPanel::rankPref);
  type.Field("loading", &UIWuLinDaHuiRankPanel::loading);
  type.Field("me", &UIWuLinDaHuiRankPanel::me);
  type.Field("shouquanBtn", &UIWuLinDaHuiRankPanel::shouquanBtn);
  type.Field("rewardEnter", &UIWuLinDaHuiRankPanel::rewardEnter);
  type.Field("emptyFlag", &UIWuLinDaHuiRankPanel::emptyFlag);
  type.Method("OnRankRewardEnterClick", &UIWuLinDaHuiRankPanel::OnRankRewardEnterClick);
  type.Method("OnShouQuanClick", &UIWuLinDaHuiRankPanel::OnShouQuanClick);
  type.Method("OnNextDay", &UIWuLinDaHuiRankPanel::OnNextDay);
  type.Method("DeleteMy", &UIWuLinDaHuiRankPanel::DeleteMy);
}

namespace {
WuLinDaHui& Tournament() { return PlayerData::GetDataForId<WuLinDaHui>(DataEnum::WuLinDaHui); }
int FullClears() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt(); }
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}
// The first component of type T among the children of `root` (the entry's image and badge).
template <typename T>
T* FirstInChildren(const engine::Ref<engine::GameObject>& root) {
  // Null covers both a destroyed root and no match, so callers test the result. A T on the root
  // object itself is not found, as the search starts at its children.
  if (!root.IsLive()) return nullptr;
  for (int i = 0; i < root->childCount(); ++i)
    if (T* c = root->GetChild(i)->GetComponentInChildren<T>(true)) return c;
  return nullptr;
}
}  // namespace

engine::GameObject* UIWuLinDaHuiRankPanel::RowParent() const {
  if (!rankScroll || !rankScroll->content) return nullptr;
  return rankScroll->content->gameObject();
}

void UIWuLinDaHuiRankPanel::Init() {
  // The entry stays hidden until OnTimeAnswer shows it.
  Show(rewardEnter, false);
  engine::Ref<UIWuLinDaHuiRankPanel> self(this);
  PlatformMgr::Instance().GetBiTimeNoNextDay([self] {
    if (self.IsLive()) self->OnTimeAnswer();
  });
  // The callback may already have run inside the call, so the panel is checked again before its
  // members are used.
  if (!self.IsLive()) return;
  Show(shouquanBtn, !PlatformMgr::Instance()._CurSDKBass->IsShouquanNameAndIcon());
  // One full clear unlocks the rewards. At 0 the entry is drawn at half brightness with its lock
  // tip, but nothing here blocks the tap: OnRankRewardEnterClick answers it with a message.
  const bool locked = FullClears() <= 0;
  if (auto* img = FirstInChildren<engine::Image>(rewardEnter))
    img->SetColor(locked ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1});
  if (rewardEnter.IsLive())
    if (engine::Transform* tip = rewardEnter->transform()->Find("RankRewardEnter/lockTip"))
      tip->gameObject()->SetActive(locked);
}

void UIWuLinDaHuiRankPanel::OnTimeAnswer() {
  // This comes before the upload, so that the count is sent after any change of period.
  Tournament().CheckClean();
  engine::Ref<UIWuLinDaHuiRankPanel> self(this);
  PlatformMgr::Instance().SetWuLinDaHuiRank(
      [self] {
        if (self.IsLive()) self->ShowRank();
      },
      false);
  if (self.IsLive()) Show(rewardEnter, true);
}

void UIWuLinDaHuiRankPanel::ShowRank() {
  // Placeholders fill the cards and the own row while the download runs. They also remain if the
  // ranking turns out missing or empty, because ResetRank then returns early.
  for (auto& card : frontRankItems)
    if (card.IsLive()) card->Init(nullptr);
  if (me) me->InitMe(nullptr);
  Show(loading, true);
  engine::Ref<UIWuLinDaHuiRankPanel> self(this);
  PlatformMgr::Instance().GetWuLinDaHuiRank(
      [self](std::shared_ptr<RankData> rankData) {
        if (self.IsLive()) self->OnRankAnswer(std::move(rankData));
      },
      1, 100);
}

void UIWuLinDaHuiRankPanel::OnRankAnswer(std::shared_ptr<RankData> rankData) {
  // The panel keeps its own reference and moves the other to the module below, so both share one
  // RankData.
  player100Rank = rankData;
  ResetRank();
  // Set for a missing or empty ranking too. The reward panel can then still be opened, and it
  // treats that case as having no own entry.
  isLoadDataFinish = true;
  Show(loading, false);
  // The reward panel reads the ranking from the module.
  Tournament().SetPlayer100Rank(std::move(rankData));
}

void UIWuLinDaHuiRankPanel::ResetRank() {
  if (!player100Rank || player100Rank->list.empty()) {
    Show(emptyFlag, true);
    return;
  }
  Show(emptyFlag, false);
  // The ticker is cleared before the old rows go, so that a build begun for an earlier ranking
  // does not add its rows to this one.
  rows_.Clear();
  if (engine::GameObject* parent = RowParent())
    for (int i = 0; i < parent->childCount(); ++i) engine::GameObject::Destroy(parent->GetChild(i));
  const auto& list = player100Rank->list;
  for (size_t i = 0; i < frontRankItems.size() && i < list.size(); ++i)
    if (frontRankItems[i].IsLive()) frontRankItems[i]->Init(&list[i]);
  // With one to three entries the cards hold them all, so the list below them is marked empty.
  if (list.size() < 4) {
    Show(emptyFlag, true);
  } else {
    createRankIndex = 3;
    createRankTimer = 0.01f;
    engine::Ref<UIWuLinDaHuiRankPanel> self(this);
    // The ticker counts from 0 while the rows begin at list index 3. Ten entries give 7 rows, and
    // ticks 0 to 6 build indexes 3 to 9.
    rows_.Start(
        static_cast<int>(list.size()) - 3,
        [self](int index) {
          if (self.IsLive()) self->CreateRow(index + 3);
        },
        false);
  }
  if (me) me->InitMe(player100Rank->me ? &*player100Rank->me : nullptr);
}

void UIWuLinDaHuiRankPanel::Update() { rows_.Tick(); }

void UIWuLinDaHuiRankPanel::CreateRow(int index) {
  engine::GameObject* parent = RowParent();
  // Rows are built over later frames, so the ranking and the index are checked again for each row
  // rather than once at the start.
  if (!rankPref || !parent || !player100Rank || index >= static_cast<int>(player100Rank->list.size())) return;
  if (engine::GameObject* row = engine::Instantiate(*rankPref, parent)) {
    // The pointer into the list is needed only during the call, since the row copies the entry.
    if (auto* item = row->GetComponent<UIWuLinDaHuiRankItem>()) item->Init(&player100Rank->list[static_cast<size_t>(index)]);
    row->SetActive(true);
  }
  // These fields record the progress: with ten entries, index 5 sets the next index to 6, and
  // index 9, the last, sets both fields to 0.
  const bool more = index < static_cast<int>(player100Rank->list.size()) - 1;
  createRankIndex = more ? index + 1 : 0;
  createRankTimer = more ? 0.01f : 0;
}

void UIWuLinDaHuiRankPanel::OnRankRewardEnterClick() {
  // The lock is tested before the download, so a locked player is told how to unlock the rewards
  // even while the ranking is still loading.
  if (FullClears() <= 0) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("first_pass_lv_unlock_rank_reward_tip"));
    return;
  }
  if (!isLoadDataFinish) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("wx_rank_reward_not_enter_tip"));
    return;
  }
  if (auto* red = FirstInChildren<CheckRedAddin>(rewardEnter)) red->MakeRed();
  // Over the ranking without a second backdrop: closing the reward shows the list again.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
    panels->NoBlurOpenPanelCall("UIWuLinDaHuiRankRewardPanel", nullptr);
}

void UIWuLinDaHuiRankPanel::OnShouQuanClick() {
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) return;
  panels->OpenPanel(UIWxShouquanPanel::kName, [](engine::GameObject* panel) {
    // Two names are in play: the panel opened is UIWxShouquanPanel, while Init receives this
    // ranking panel's own kName. A null panel is skipped.
    if (auto* sq = panel ? panel->GetComponent<UIWxShouquanPanel>() : nullptr) sq->Init(kName);
  });
}

void UIWuLinDaHuiRankPanel::OnNextDay() {
  // The manager is fetched first and the new panel is opened by a static name, so nothing after
  // Destroy depends on this object.
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  engine::GameObject::Destroy(gameObject());
  if (panels) panels->OpenPanel(kName, nullptr);
}

void UIWuLinDaHuiRankPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }
