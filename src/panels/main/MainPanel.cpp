/*
 * Drives the main screen from game events and a small per-frame update. Start subscribes, draws
 * the level texts, handles a pending rebirth and brings talents and privileges up to date;
 * OnDestroy ends the subscriptions. Level changes redraw all level texts, while a catch redraws
 * the kill target and sets a pulse that Update plays out. Fight and tab state together decide
 * which objects are visible. Ranking clean-up is requested shortly after the start and again on
 * the ShiLiNextDay event.
 */
#include "panels/main/MainPanel.h"

#include <charconv>

#include "config/HelperMgr.h"
#include "config/LevelEnemyHelper.h"
#include "config/LevelHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "data/ShiLi.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/WuLinDaHui.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/UiTweens.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "panels/level/UIDramaPanel.h"
#include "panels/ranking/UIRankBtn.h"
#include "ui/TapGroup.h"

REGISTER_COMPONENT(MainPanel, engine::Component) {
  type.Field("zhanliShow", &MainPanel::zhanliShow);
  type.Field("addawardBoxShow", &MainPanel::addawardBoxShow);
  type.Field("hideObjInOtherPanel", &MainPanel::hideObjInOtherPanel);
  type.Field("hideObjInBossFight", &MainPanel::hideObjInBossFight);
  type.Field("tapGroup", &MainPanel::tapGroup);
  type.Field("txtLevelTitle", &MainPanel::txtLevelTitle);
  type.Field("txtLevelDesc", &MainPanel::txtLevelDesc);
  type.Field("txtLevelKillTarge", &MainPanel::txtLevelKillTarge);
  type.Field("AwardBox", &MainPanel::AwardBox);
  type.Field("rankBtn", &MainPanel::rankBtn);
  type.Method("CheckHideObj", &MainPanel::CheckHideObj);
  type.Method("GetCatchEnemyAward", &MainPanel::GetCatchEnemyAward);
  type.Method("RefreshLevelUI", &MainPanel::RefreshLevelUI);
}

namespace {
Level& LevelModule() { return PlayerData::GetDataForId<Level>(DataEnum::Level); }
}  // namespace

void MainPanel::Listeners(bool add) {
  EventManager& bus = EventManager::Instance();
  using Method = void (MainPanel::*)(const std::string&, const std::string&, const std::string&);
  // One table serves both adding and removing, so the two cannot drift apart. A new event needs
  // just a row here.
  const std::pair<CV_EventType, Method> table[] = {
      {CV_EventType::StartFight, &MainPanel::OnBossFightStart},
      {CV_EventType::ExitFight, &MainPanel::OnExitBossFight},
      {CV_EventType::CatchEnemy, &MainPanel::OnCatchEnemy},
      {CV_EventType::FlushLevel, &MainPanel::OnFlushLevel},
      {CV_EventType::SwitchMainTap, &MainPanel::OnSwtichMainTap},
      {CV_EventType::ShiLiNextDay, &MainPanel::CheckRankCleanTime},
  };
  for (const auto& [event, method] : table) {
    if (add) bus.AddEventListener(event, this, method);
    else bus.RemoveEventListener(event, this, method);
  }
}

void MainPanel::Start() {
  Listeners(true);
  // Remembers that the subscriptions exist, so OnDestroy does not remove them on a panel that
  // never started.
  listening_ = true;
  lvHelper = &HelperMgr::Get<LevelHelper>();
  curLevel = LevelModule().GetCurLevel();
  RefreshLevelUI();
  ZhenWuDian& rebirth = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian);
  if (rebirth.GetRestartState()) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("chong_ru_pz"));
    PlayerData::GetDataForId<Shop>(DataEnum::Shop).OnRestart();
    // The reward summary clears the waiting state, so the welcome comes once.
    if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel("UIRestartRewardPanel", nullptr);
  }
  Talent& talent = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
  talent.CheckTalentNeedRefresh();
  talent.InitTalent();
  PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).CheckUpgrade(true);
  UIDramaPanel::OfferAtFirstStart();
}

void MainPanel::OnDestroy() {
  if (listening_) Listeners(false);
  listening_ = false;
}

void MainPanel::Update() {
  const float dt = engine::Time::deltaTime();
  // The pulse shrinks by 1 per second of game time, so a start at 1.1 is back to 1 after about 0.1
  // s. The max stops it at exactly 1, which also ends this branch.
  if (curKillTargeScale > 1) {
    curKillTargeScale = std::max(1.0f, curKillTargeScale - dt);
    if (txtLevelKillTarge)
      txtLevelKillTarge->transform()->SetLocalScale(
          engine::Vec3{curKillTargeScale, curKillTargeScale, curKillTargeScale});
  }
  // Runs out once, half a second after the updates begin. The timer then stays at or below zero
  // and nothing here sets it again.
  if (delayCheckRankTimer > 0) {
    delayCheckRankTimer -= dt;
    if (delayCheckRankTimer <= 0) CheckRankCleanTime("", "", "");
  }
}

void MainPanel::RefreshLevelUI() {
  // This method is also registered by name and can be called before Start has set the helper.
  if (!lvHelper) lvHelper = &HelperMgr::Get<LevelHelper>();
  curLevel = LevelModule().GetCurLevel();
  if (txtLevelTitle) txtLevelTitle->SetText(lvHelper->GetName(curLevel));
  if (txtLevelDesc) txtLevelDesc->SetText(lvHelper->GetDesc(curLevel));
  // A plain redraw gives no pulse; that is kept for a catch.
  ResetTargetShow(false);
  const int n = PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt();
  if (!zhanliShow) return;
  // Before the first full clear the label shows its plain caption; afterwards the clear count
  // fills slot 0 of another text.
  if (n <= 0) {
    zhanliShow->SetText(HelperMgr::GetLang2("zhanli"));
  } else {
    std::string text = HelperMgr::GetLang2("chonghuicishu");
    GlobalFunc::FillBuilder(text, 0, std::to_string(n));
    zhanliShow->SetText(text);
  }
}

void MainPanel::ResetTargetShow(bool isAnima) {
  if (!lvHelper) lvHelper = &HelperMgr::Get<LevelHelper>();
  curLevel = LevelModule().GetCurLevel();
  // The bounty decides whether the level has a kill target at all: at zero or less both the target
  // text and the award box are hidden.
  const int bounty = lvHelper->GetRewardCnt(curLevel);
  if (txtLevelKillTarge) txtLevelKillTarge->gameObject()->SetActive(bounty > 0);
  if (bounty <= 0) {
    if (AwardBox.IsLive()) AwardBox->SetActive(false);
    return;
  }
  if (txtLevelKillTarge) {
    const int monster = lvHelper->GetXiaoGuai(curLevel);
    // Reads like the caption and monster name followed by "  3/10": the catches so far from the
    // level data, the maximum from the config.
    txtLevelKillTarge->SetText(HelperMgr::GetLang1("catch") + HelperMgr::Get<LevelEnemyHelper>().GetName(monster) +
                               "  " + std::to_string(LevelModule().GetCatch()) + "/" +
                               std::to_string(lvHelper->GetMaxCatchCnt(curLevel)));
  }
  if (AwardBox.IsLive()) {
    AwardBox->SetActive(true);
    // The award text is looked up by name inside the box; if it is missing the box still appears,
    // with its text untouched.
    if (engine::Transform* t = AwardBox->transform()->Find("txtAward"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>())
        text->SetText(HelperMgr::GetLang1("level_shangjin") + GlobalFunc::FormatNum(static_cast<int64_t>(bounty)) +
                      HelperMgr::GetLang1("gold_unit"));
  }
  // Sets the scale value alone; Update applies it to the text. Another catch during a pulse
  // restarts it at 1.1 and does not add to it.
  if (isAnima) curKillTargeScale = 1.1f;
}

void MainPanel::CheckBossHideObj(bool isShow) {
  for (auto& obj : hideObjInBossFight)
    if (obj.IsLive()) obj->SetActive(isShow);
  // Must come after the loop: an object in both lists was just switched on, and the tab rule has
  // the last word on whether it stays visible.
  if (isShow) CheckHideObj();
}

void MainPanel::CheckHideObj() {
  // Without a tab group this is false, so the listed objects are hidden.
  const bool home = tapGroup && tapGroup->Index() == 2;
  for (auto& obj : hideObjInOtherPanel)
    if (obj.IsLive()) obj->SetActive(home);
}

// The parameters are there to fit the event signature; Update calls it with empty strings.
void MainPanel::CheckRankCleanTime(const std::string&, const std::string&, const std::string&) {
  WuLinDaHui& tournament = PlayerData::GetDataForId<WuLinDaHui>(DataEnum::WuLinDaHui);
  ShiLi& region = PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi);
  if (!tournament.IsNeedCheckClean() && !region.IsNeedCheckClean()) return;
  // No answer keeps both flags set: the next ShiLiNextDay or start of the screen tries again.
  PlatformMgr::Instance().GetBiTimeNoNextDay([] {
    // The modules are fetched again and the panel is not captured, so a late answer does not
    // depend on this screen still being there. Both clean-ups run even if one flag alone caused
    // the request.
    PlayerData::GetDataForId<WuLinDaHui>(DataEnum::WuLinDaHui).CheckClean();
    PlayerData::GetDataForId<ShiLi>(DataEnum::ShiLi).CheckClean();
  });
}

void MainPanel::GetCatchEnemyAward() {
  if (!addawardBoxShow) return;
  if (!lvHelper) lvHelper = &HelperMgr::Get<LevelHelper>();
  const int bounty = lvHelper->GetRewardCnt(LevelModule().GetCurLevel());
  addawardBoxShow->SetText("+" + GlobalFunc::FormatNum(static_cast<int64_t>(bounty)) + HelperMgr::GetLang1("gold_unit"));
  engine::Transform* parent = addawardBoxShow->transform()->parent();
  if (!parent) return;
  engine::GameObject* box = parent->gameObject();
  // Stops a flight still running from the previous award, whose completion would otherwise hide
  // the box in the middle of this one. Position, scale and alpha are then reset, because that
  // flight may have left them anywhere on the way.
  engine::tween::Kill(box);
  box->SetActive(true);
  if (engine::RectTransform* rt = box->rectTransform()) rt->anchoredPosition = {0, 0};
  box->transform()->SetLocalScale(engine::Vec3::One());
  engine::Sequence seq = engine::tween::NewSequence().SetTarget(box);
  if (engine::RectTransform* rt = box->rectTransform()) seq.Append(engine::tween::AnchorPos(rt, {0, 60}, 1.5f));
  if (auto* group = box->GetComponent<engine::CanvasGroup>()) {
    group->alpha = 1;
    // Joined to the rise, so the box fades out over the same 1.5 s in which it moves up by 60.
    seq.Join(engine::tween::Fade(group, 0, 1.5f).SetEase(engine::Ease::Linear));
  }
  engine::Ref<engine::GameObject> boxRef(box);
  // The box may be destroyed before the sequence ends, so the callback holds a checked reference.
  seq.OnComplete([boxRef] {
    if (boxRef.IsLive()) boxRef->SetActive(false);
  });
}

void MainPanel::OnBossFightStart(const std::string&, const std::string&, const std::string&) { CheckBossHideObj(false); }
void MainPanel::OnExitBossFight(const std::string&, const std::string&, const std::string&) { CheckBossHideObj(true); }
void MainPanel::OnCatchEnemy(const std::string&, const std::string&, const std::string&) { ResetTargetShow(true); }

void MainPanel::OnFlushLevel(const std::string&, const std::string&, const std::string&) {
  RefreshLevelUI();
  if (rankBtn.IsLive()) rankBtn->CheckBtn();
  // The tournament entry button refreshes here too once it is on the screen.
}

void MainPanel::OnSwtichMainTap(const std::string& index, const std::string&, const std::string&) {
  int value = 0;
  const char* end = index.data() + index.size();
  auto [ptr, ec] = std::from_chars(index.data(), end, value);
  // The whole string has to be a number: "2" passes, while an empty string, "2a" (parsing stops
  // early) and a value too large for int are refused. Without this check a bad event would switch
  // to tab 0.
  if (index.empty() || ec != std::errc() || ptr != end) {
    engine::Log::Warningf("SwitchMainTap: \"{}\" is no tab index; ignored", index);
    return;
  }
  if (tapGroup) tapGroup->ChangeTapToIndex(value);
}
