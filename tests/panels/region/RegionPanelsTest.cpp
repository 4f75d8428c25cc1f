// The regional entry, the region choice with its confirmation, the regional list and last
// week's list.
#include "panels/tournament/LeagueWorld.h"

#include "config/ConfigEnums.h"
#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/SystemOpen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "panels/region/UIShiLiChoosePanel.h"
#include "panels/region/UIShiLiItem.h"
#include "panels/region/UIShiLiLastRankPanel.h"
#include "panels/region/UIShiLiPanel.h"
#include "panels/region/UIShiLiRankRewardPanel.h"
#include "panels/region/UIShiLiTwiceTipPanel.h"

namespace league_test {
namespace {

// Path of the regional entry button. Tap() takes it whole, and Child() takes it as the parent of
// the button's lockTip.
constexpr const char* kBtn = "Canvas/R/ShiLiRankBtn";

// Fixture for the regional panels. Its accessors look a panel up by name at each call, so a test
// that deletes or replaces a panel has to ask again instead of keeping the old pointer.
class RegionPanels : public LeagueWorld {
 protected:
  // Starts each test on a Monday, where shiliValue_show stays as the test sets it. The request
  // test moves on to Tuesday to see the shown value follow shiliValue. A test may overwrite the
  // clock or the module's data before it enters the scene.
  RegionPanels() {
    SetClock(2026, 12, 28, 10);  // a Monday
    SetProgress(1, 3);
    // The hook reads the region module when it is called, not now, so it sees the cleanTime set
    // below and later changes by a test.
    fake().cleaned = [this] { return !region().IsNeedCheckClean(); };
    // This week ends on a later Monday: the clean check archives nothing on the test's days.
    region()._Data.cleanTime = 1799020800;  // 2027-01-04 00:00
  }
  // Call this before Enter() to have the entry start unlocked. On a screen that already stands,
  // follow it with SystemOpenUpDone, as the entry test does, so that the lock tip goes.
  void OpenFeature() { PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).OpenSystem(ESystemType::ShiLiRank); }
  // Gives null both while the panel is not there and when its object lacks the component, so the
  // accessors below can serve directly as the condition of StepUntil().
  template <typename T>
  T* PanelOf(const std::string& name) {
    engine::GameObject* p = Obj(PanelPath(name));
    return p ? p->GetComponent<T>() : nullptr;
  }
  UIShiLiPanel* List() { return PanelOf<UIShiLiPanel>(UIShiLiPanel::kName); }
  UIShiLiChoosePanel* Choice() { return PanelOf<UIShiLiChoosePanel>(UIShiLiChoosePanel::kName); }
  UIShiLiTwiceTipPanel* TipPanel() { return PanelOf<UIShiLiTwiceTipPanel>(UIShiLiTwiceTipPanel::kName); }
  UIShiLiLastRankPanel* Last() { return PanelOf<UIShiLiLastRankPanel>("UIShiLiLastRankPanel"); }
  // The rows under a list, in order, as "place region value".
  static std::vector<std::string> Rows(RegionListPanel* panel) {
    // Reads the children in sibling order, which is the order of the places. Children without a
    // UIShiLiItem are passed over, so they cannot shift the expected rows.
    std::vector<std::string> out;
    engine::GameObject* parent = panel->RowParent();
    for (int i = 0; i < parent->childCount(); ++i)
      if (auto* row = parent->GetChild(i)->GetComponent<UIShiLiItem>()) out.push_back(Describe(*row));
    return out;
  }
  // Turns one row into a string, used for the list rows and for the pinned own row alike, so the
  // two can be compared directly.
  static std::string Describe(const UIShiLiItem& row) {
    // A place is shown either as text or as a picture. An active txtRank wins, otherwise the
    // sprite's name stands for the place, and "?" marks a row with neither. The leading row thus
    // reads "tianxiadiyi 粤·广东 90" and the next one "2 津·天津 40".
    const std::string place = row.txtRank->gameObject()->activeSelf() ? row.txtRank->text()
                              : row.imgRank->sprite                   ? row.imgRank->sprite->name
                                                                      : "?";
    return place + " " + row.txtName->text() + " " + row.txtShiLi->text();
  }
  // Rows arrive over several frames, so a test that compares the full list has to wait here first.
  // Nothing is returned: rows still missing at the limit show up in the caller's expectations.
  void BuildAll(RegionListPanel* panel) { h.StepUntil([&] { return !panel->IsBuildingRows(); }, 3); }
  // Opens the regional list through its entry. myRegion must not be 0, because without a region
  // the entry leads to the choice instead, and it is set before the tap that decides between the
  // two. The result is null when the list did not appear in time, so callers assert on it first.
  UIShiLiPanel* OpenList(int myRegion) {
    OpenFeature();
    region()._Data.myDiquID = myRegion;
    Enter();
    Tap(kBtn);
    h.StepUntil([&] { return List() != nullptr; }, 3);
    // Just one frame more. TheOwnPlaceOpensTheRewardOnceItsRowIsBuilt needs the own region's row,
    // the third there, to be still missing when OpenList() returns.
    Frames(1);
    return List();
  }
};

// Loads the scene twice, since the platform's answer decides while the screen is built whether the
// button exists at all. The lock is a separate matter: the button is there but refuses the tap.
TEST_F(RegionPanels, TheEntryIsGoneWithoutTheRegionalRankingAndLockedWhileClosed) {
  fake().canShiLi = false;
  Enter();
  EXPECT_EQ(Child("Canvas/R", "ShiLiRankBtn"), nullptr);

  fake().canShiLi = true;
  Enter();
  ASSERT_NE(Child("Canvas/R", "ShiLiRankBtn"), nullptr);
  EXPECT_TRUE(Child(kBtn, "lockTip")->activeSelf());
  Tap(kBtn);
  // Leaves time for a panel to load, so that the zero count below means none was asked for and not
  // that it was still on its way.
  Frames(5);
  EXPECT_EQ(toasts, (std::vector<std::string>{"locked 11"}));
  EXPECT_EQ(OpenCount(UIShiLiChoosePanel::kName) + OpenCount(UIShiLiPanel::kName), 0);
  // The feature opens: the lock goes with the unlock event.
  OpenFeature();
  // The screen is not loaded again here: the lock tip has to react to the event on the standing
  // button.
  EventManager::Instance().EventTrigger(CV_EventType::SystemOpenUpDone);
  EXPECT_FALSE(Child(kBtn, "lockTip")->activeSelf());
}

// The own region is still 0, so the tap leads to the choice. The test then watches its items
// arrive and checks that the first one is preselected.
TEST_F(RegionPanels, WithoutARegionTheEntryOpensTheChoiceOnePerFrame) {
  OpenFeature();
  Enter();
  Tap(kBtn);
  h.StepUntil([&] { return Choice() != nullptr; }, 3);
  UIShiLiChoosePanel* choice = Choice();
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(OpenCount(UIShiLiPanel::kName), 0);
  engine::GameObject* parent = choice->RowParent();
  // Some items may have been built already when the panel is found, so the count starts from what
  // is there.
  int last = parent->childCount();
  while (parent->childCount() < 5) {
    Frames(1);
    // A frame may add one item or none, but not two. Building them together would fail here even
    // though the final count is right.
    EXPECT_LE(parent->childCount(), last + 1);
    last = parent->childCount();
  }
  // Further frames show that building ends at five and adds nothing after the last region.
  Frames(3);
  ASSERT_EQ(parent->childCount(), 5);
  for (int i = 0; i < 5; ++i) {
    auto* item = parent->GetChild(i)->GetComponent<UIShiLiChooseItem>();
    SCOPED_TRACE(i);
    EXPECT_EQ(item->ConfigId(), i + 1);
    // The choice starts on the first item. It is drawn in full white with its flag on, the others
    // at half brightness with the flag off.
    const bool selected = i == 0;
    EXPECT_EQ(item->imgBg->color, selected ? (engine::Color{1, 1, 1, 1}) : (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(item->transform()->Find("selectFlag")->gameObject()->activeSelf(), selected);
  }
  // Index 2 holds config id 3, the region the next test confirms. The argument true includes
  // inactive children in the search for the text.
  EXPECT_EQ(parent->GetChild(2)->GetComponentInChildren<engine::Text>(true)->text(), "河北");
  EXPECT_EQ(choice->curSelect.get(), parent->GetChild(0)->GetComponent<UIShiLiChooseItem>());
}

// Follows the choice from the tap on an item through the confirmation to the stored id, and then
// checks where the entry leads afterwards.
TEST_F(RegionPanels, ConfirmingTheChoiceStoresItAndLeavesTheRegionalListAlone) {
  OpenFeature();
  Enter();
  Tap(kBtn);
  h.StepUntil([&] { return Choice() && Choice()->RowParent()->childCount() == 5; }, 3);
  // Region 3 chosen by a tap on its choice.
  engine::GameObject* third = Choice()->RowParent()->GetChild(2);
  // Calls the item's handler directly. The selection moves: item 3 becomes curSelect and item 1,
  // preselected at opening, has to turn grey.
  third->GetComponent<UIShiLiChooseItem>()->OnClick();
  EXPECT_EQ(Choice()->curSelect.get(), third->GetComponent<UIShiLiChooseItem>());
  EXPECT_EQ(Choice()->RowParent()->GetChild(0)->GetComponent<UIShiLiChooseItem>()->imgBg->color,
            (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  Choice()->OnOKClick();
  h.StepUntil([&] { return TipPanel() != nullptr; }, 3);
  ASSERT_NE(TipPanel(), nullptr);
  EXPECT_EQ(TipPanel()->content->text(), "join 河北?");
  // The tip carries the id itself. The text shows the name, while diquId is what the confirmation
  // stores.
  EXPECT_EQ(TipPanel()->diquId, 3);
  // The tip lies over the choice: one backdrop for both.
  EXPECT_EQ(OpenCount(UIShiLiChoosePanel::kName), 1);
  EXPECT_EQ(OpenCount("UIGrabPassPanel"), 1);
  // Pressing OK on the choice stores nothing yet; the id changes with the confirmation in the tip.
  EXPECT_EQ(region().GetMyDiQuId(), 0);

  // Confirmed twice in the same frame, as a double tap would do. The second call must neither open
  // a second list nor log an error, which the counts below check.
  TipPanel()->OnConfirmClick();
  TipPanel()->OnConfirmClick();
  // Time for both panels to close and for the list to open in their place.
  h.Run(2.0);
  EXPECT_EQ(region().GetMyDiQuId(), 3);
  EXPECT_EQ(OpenCount(UIShiLiPanel::kName), 1);
  EXPECT_EQ(OpenCount(UIShiLiChoosePanel::kName), 0);
  EXPECT_EQ(OpenCount(UIShiLiTwiceTipPanel::kName), 0);
  // The backdrop is handed on to the list: neither lost with the two closed panels nor doubled.
  EXPECT_EQ(OpenCount("UIGrabPassPanel"), 1);
  EXPECT_EQ(LogCount("", engine::LogLevel::Error), 0u);

  // From now on the entry leads to the list.
  List()->DeleteMy();
  // Takes away what is still open, so the tap below starts from the bare screen and the list found
  // afterwards is a new one.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->ClearAllPanel();
  Frames(2);
  Tap(kBtn);
  h.StepUntil([&] { return List() != nullptr; }, 3);
  EXPECT_NE(List(), nullptr);
  EXPECT_EQ(OpenCount(UIShiLiChoosePanel::kName), 0);
}

// The rows are the downloaded regions in their order, then the missing ones by id with value 0.
// With 5 and 2 downloaded, that gives 5, 2, 1, 3, 4. Entries that match no region or repeat one
// get a warning instead of a row.
TEST_F(RegionPanels, TheListPutsTheDownloadFirstAndTheMissingRegionsAfter) {
  struct Case {
    const char* what;
    std::vector<ShiLiRankItemData> download;
    std::vector<std::string> rows;
    size_t warnings;
  };
  const std::vector<Case> cases = {
      {"an empty download",
       {},
       {"tianxiadiyi 京·北京 0", "2 津·天津 0", "3 冀·河北 0", "4 晋·山西 0", "5 粤·广东 0"},
       0},
      {"regions 5 and 2",
       {Province("广东", 90), Province("天津", 40)},
       {"tianxiadiyi 粤·广东 90", "2 津·天津 40", "3 京·北京 0", "4 冀·河北 0", "5 晋·山西 0"},
       0},
      {"an unknown province and a repeated one",
       {Province("火星", 500), Province("广东", 90), Province("广东", 80), Province("", 70), Province("天津", 40)},
       {"tianxiadiyi 粤·广东 90", "2 津·天津 40", "3 京·北京 0", "4 冀·河北 0", "5 晋·山西 0"},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Warnings are counted per case, so those of the case before have to go.
    log.Clear();
    fake().provinceScores = c.download;
    ASSERT_NE(OpenList(4), nullptr);
    BuildAll(List());
    EXPECT_EQ(Rows(List()), c.rows);
    // In the last case the three are the unknown province, the second 广东 with 80, and the empty
    // name. The first 广东 keeps its 90.
    EXPECT_EQ(LogCount("gets no row", engine::LogLevel::Warning), c.warnings);
    EXPECT_EQ(LogCount("", engine::LogLevel::Error), 0u);
    // Region 4 is the player's: its place is pinned and handed to the reward.
    const auto places = List()->Places();
    // Places count from 1. With an empty download region 4 sits at index 3, so its place is 4;
    // with 5 and 2 in front it moves to index 4 and place 5.
    int place = 0;
    for (size_t i = 0; i < places.size(); ++i)
      if (places[i].regionId == 4) place = static_cast<int>(i) + 1;
    EXPECT_EQ(List()->myZoneRank, place);
    // The pinned row must read exactly like the player's row in the list, place and value
    // included.
    EXPECT_EQ(Describe(*List()->myZone), c.rows[static_cast<size_t>(place - 1)]);
    // The module keeps the download as it came, provinces turned into ids.
    EXPECT_EQ(region()._Data.curRank.size(), c.download.size());
    // The old list has to be gone before the next case, or List() could find it and end the wait
    // before the new one has opened.
    List()->DeleteMy();
    Frames(2);
  }
}

// The reward panel needs the player's place, which is known once the own row has been built. An
// earlier tap gets a toast, a later one passes the place on.
TEST_F(RegionPanels, TheOwnPlaceOpensTheRewardOnceItsRowIsBuilt) {
  fake().provinceScores = {Province("广东", 90), Province("天津", 40)};
  region()._Data.shiliValue_show = 10;
  ASSERT_NE(OpenList(1), nullptr);
  // Before the own region's row: no place yet.
  EXPECT_EQ(List()->myZoneRank, 0);
  Tap(PanelPath(UIShiLiPanel::kName) + "/AnimNode/rewardEnter/RankRewardEnter");
  EXPECT_EQ(toasts, (std::vector<std::string>{"data_loading"}));
  BuildAll(List());
  // Regions 5 and 2 come from the download, then 1 leads the missing ones, which makes it third
  // with value 0.
  EXPECT_EQ(List()->myZoneRank, 3);
  EXPECT_EQ(Describe(*List()->myZone), "3 京·北京 0");
  EXPECT_EQ(List()->txtMyShiLi->text(), "10");
  engine::GameObject* dot = Child(PanelPath(UIShiLiPanel::kName), "AnimNode/rewardEnter/RedPoint/Dot");
  // The dot is lit before the reward panel has been opened, and opening it puts the dot out, as
  // checked below.
  EXPECT_TRUE(dot->activeSelf());
  Tap(PanelPath(UIShiLiPanel::kName) + "/AnimNode/rewardEnter/RankRewardEnter");
  h.StepUntil([&] { return PanelOf<UIShiLiRankRewardPanel>(UIShiLiRankRewardPanel::kName) != nullptr; }, 3);
  auto* reward = PanelOf<UIShiLiRankRewardPanel>(UIShiLiRankRewardPanel::kName);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->myZoneRank, 3);
  // The rank picture is looked at two frames after the panel is found, so that it has had time to
  // be set.
  Frames(2);
  ASSERT_TRUE(reward->imgRank->sprite);
  EXPECT_EQ(reward->imgRank->sprite->name, "rank3");
  EXPECT_FALSE(dot->activeSelf());
  EXPECT_EQ(OpenCount(UIShiLiPanel::kName), 1);
  EXPECT_EQ(OpenCount("UIGrabPassPanel"), 1);
}

// Holds back the time and the read answers to show what the list does while it waits. Each step
// starts after the answer before it, and the parts of the panel that depend on an answer stay
// hidden until then.
TEST_F(RegionPanels, RequestsGoTimeCleanUploadReadAndStopWhereAnAnswerIsMissing) {
  fake().timeHow = LeaguePlatform::How::Later;
  fake().readHow = LeaguePlatform::How::Later;
  // Stored and shown value differ on purpose, so the 30 expected below proves that the shown one
  // was updated.
  region()._Data.shiliValue = 30;
  region()._Data.shiliValue_show = 20;
  SetClock(2026, 12, 29, 10);  // not the reward day: the shown value follows
  ASSERT_NE(OpenList(2), nullptr);
  // Without the time nothing else is sent, and neither the reward entry nor the loading sign is
  // up.
  EXPECT_EQ(fake().journal, (std::vector<std::string>{"time"}));
  EXPECT_FALSE(Shown(List()->rewardEnter));
  EXPECT_FALSE(Shown(List()->loading));
  fake().Release("time");
  Frames(1);
  // The upload comes before the read. The read is noted in the journal when it is sent, although
  // its answer is still held.
  EXPECT_EQ(fake().journal, (std::vector<std::string>{"time", "CheckClean", "upload shili", "read shili"}));
  EXPECT_TRUE(Shown(List()->rewardEnter));
  EXPECT_TRUE(Shown(List()->loading));
  EXPECT_EQ(List()->txtMyShiLi->text(), "30");
  // Several frames pass to show that rows wait for the answer and not merely for the next frame.
  Frames(5);
  EXPECT_TRUE(Rows(List()).empty());
  EXPECT_EQ(List()->myZoneRank, 0);
  fake().Release("read");
  BuildAll(List());
  EXPECT_FALSE(Shown(List()->loading));
  EXPECT_EQ(Rows(List()).size(), 5u);
}

// An answer with no list at all differs from an empty list, which is a valid download. It must not
// wipe the stored week, and the panel still builds its five rows.
TEST_F(RegionPanels, AnAnswerWithoutAListKeepsTheStoredWeek) {
  auto stored = std::make_shared<DiQuRankItemData>();
  stored->diquId = 2;
  stored->score = 70;
  region()._Data.curRank = {stored};
  fake().nullList = true;
  ASSERT_NE(OpenList(1), nullptr);
  BuildAll(List());
  EXPECT_EQ(Rows(List()).size(), 5u);
  ASSERT_EQ(region()._Data.curRank.size(), 1u);
  EXPECT_EQ(region()._Data.curRank[0]->score, 70);
  // The missing list is reported once as a warning.
  EXPECT_EQ(LogCount("without a list", engine::LogLevel::Warning), 1u);
}

TEST_F(RegionPanels, LastWeeksListIsTheArchiveAndItsButtonNeedsOne) {
  // Nothing archived: no button.
  ASSERT_NE(OpenList(2), nullptr);
  // The button depends on lastRank, which is empty in a fresh module, so the first opening comes
  // before the archive is filled.
  EXPECT_FALSE(Shown(List()->btnLast));
  List()->DeleteMy();
  Frames(2);

  // Builds one archived entry by id and score, so the list below can include ids that the table
  // does not have.
  auto entry = [](int id, int64_t score) {
    auto e = std::make_shared<DiQuRankItemData>();
    e->diquId = id;
    e->score = score;
    return e;
  };
  // An id outside the table and a repeat are skipped as in this week's list.
  region()._Data.lastRank = {entry(3, 80), entry(0, 75), entry(2, 60), entry(9, 50), entry(3, 40)};
  region()._Data.shiliValue_last = 12;
  // The first opening may have logged as well; the three warnings counted below must come from the
  // archive alone.
  log.Clear();
  ASSERT_NE(OpenList(2), nullptr);
  ASSERT_TRUE(Shown(List()->btnLast));
  Tap(PanelPath(UIShiLiPanel::kName) + "/AnimNode/btnLast");
  h.StepUntil([&] { return Last() != nullptr; }, 3);
  ASSERT_NE(Last(), nullptr);
  // Lets the panel start before BuildAll() asks whether it is still building.
  Frames(1);
  BuildAll(Last());
  // Of the five archived entries, id 3 with 80 and id 2 with 60 get rows. Ids 0 and 9 and the
  // second 3 are dropped, then 1, 4 and 5 follow with 0.
  EXPECT_EQ(Rows(Last()), (std::vector<std::string>{"tianxiadiyi 冀·河北 80", "2 津·天津 60", "3 京·北京 0", "4 晋·山西 0",
                                                    "5 粤·广东 0"}));
  EXPECT_EQ(Describe(*Last()->myZone), "2 津·天津 60");
  EXPECT_EQ(Last()->txtMyShiLi->text(), "12");
  EXPECT_EQ(LogCount("gets no row", engine::LogLevel::Warning), 3u);
  // Over the list, without a second backdrop; the archive is left as it was.
  EXPECT_EQ(OpenCount(UIShiLiPanel::kName), 1);
  EXPECT_EQ(OpenCount("UIGrabPassPanel"), 1);
  // Dropping entries happens for display; the module still holds the five it was given.
  EXPECT_EQ(region()._Data.lastRank.size(), 5u);
}

// The day event has to replace the list with a new one that asks the platform again, not refresh
// the old one in place.
TEST_F(RegionPanels, TheDayChangeOpensTheListAnew) {
  ASSERT_NE(OpenList(2), nullptr);
  BuildAll(List());
  // The reference turns false when the old list is destroyed. A raw pointer could not tell the old
  // list from the new.
  engine::Ref<UIShiLiPanel> before(List());
  // From here the journal holds what the reopened list sends.
  fake().journal.clear();
  EventManager::Instance().EventTrigger(CV_EventType::ShiLiNextDay);
  // Both conditions are needed: List() alone would already be met by the old list in the first
  // frame.
  h.StepUntil([&] { return !before && List() != nullptr; }, 3);
  Frames(1);
  EXPECT_FALSE(before);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(OpenCount(UIShiLiPanel::kName), 1);
  // No CheckClean is noted this time, unlike in the request test.
  EXPECT_EQ(fake().journal, (std::vector<std::string>{"time", "upload shili", "read shili"}));
}

}  // namespace
}  // namespace league_test
