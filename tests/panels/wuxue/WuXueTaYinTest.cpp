// The imprint bench, its art list, its result panel and the lock of its entry.
#include "WuXueWorld.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "config/WuXueHelper.h"
#include "core/EventManager.h"
#include "data/SystemOpen.h"
#include "engine/time/Time.h"
#include "panels/wuxue/UIWuXueTaYinPanel.h"
#include "panels/wuxue/UIWuXueTaYinSelectPanel.h"
#include "ui/UIDailogPanel.h"

namespace wuxue_test {
namespace {

using Ids = std::vector<int>;

constexpr const char* kBench = "Canvas/OpenPanelMgr/UIWuXueTaYinPanel";
constexpr const char* kList = "Canvas/OpenPanelMgr/UIWuXueTaYinSelectPanel";
constexpr const char* kResult = "Canvas/OpenPanelMgr/UIWuXueTaYinSuccessPanel";
// The confirmation dialog hangs directly under the canvas, not under the panel manager like the
// other three.
constexpr const char* kDialog = "Canvas/DailogPanel";

// The fixture's material rows: white 14 x1, 15 x2, 16 x0, 17 x3; green 2 of each.
class WuXueTaYin : public WuXueWorld {
 protected:
  UIWuXueTaYinPanel* OpenBench() {
    engine::GameObject* bench = OpenPanel("UIWuXueTaYinPanel");
    return bench ? bench->GetComponent<UIWuXueTaYinPanel>() : nullptr;
  }
  static std::string B(const std::string& rel) { return std::string(kBench) + "/BG/" + rel; }
  // Materials and art books are counted in the same purse by id, so this serves for both: Held(14)
  // is a material, Held(30011) the imprinted books.
  static int64_t Held(int id) { return purse().GetValue(id); }
  static void Give(int id, int n) { purse().AddValue(id, n, false); }
  // The ids of the rows built so far, in order.
  static Ids ListedRows() {
    Ids ids;
    auto* list = Comp<UIWuXueTaYinSelectPanel>(kList);
    // A list that is closed or whose view is gone gives an empty result, so tests can call this at
    // any moment.
    if (!list || !list->itemView.IsLive()) return ids;
    engine::GameObject* content = list->itemView->content->gameObject();
    for (int i = 0; i < content->childCount(); ++i)
      if (auto* row = content->GetChild(i)->GetComponent<UIWuXueTaYinSelectItem>()) ids.push_back(row->wuxueId);
    return ids;
  }
  // The material cells shown: "item need-line" per shown cell.
  std::vector<std::string> Materials() {
    // Hidden cells are left out, so the position in the result matches the cell number only while
    // all four cells show.
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) {
      const std::string cell = B("mat" + std::to_string(i));
      if (!Shown(cell)) continue;
      auto* state = Comp<UIItemResumeState>(cell);
      out.push_back(std::to_string(state->item->Id()) + " " + state->txtNum->text());
    }
    return out;
  }
};

TEST_F(WuXueTaYin, TheListLeavesOutRedArtsAndOrdersChosenThenQualityDownThenKindUp) {
  struct Case {
    const char* name;
    Ids learnt;
    int chosen;
    Ids expected;
  };
  // Qualities: 30010/30011/30012/30100/30200/30410/30500 white, 30400 green, 30030 blue, 30060 red.
  const Case cases[] = {
      {"only red arts besides the default", {30060}, 0, {30010}},
      {"quality descending", {30400, 30030, 30060}, 0, {30030, 30400, 30010}},
      {"kind ascending at equal quality", {30500, 30410, 30200, 30100}, 0, {30010, 30100, 30200, 30410, 30500}},
      {"the chosen art first", {30500, 30030, 30400}, 30500, {30500, 30030, 30400, 30010}},
      {"a chosen red art stays out", {30060, 30030}, 30060, {30030, 30010}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the arts of the previous case; only the starting art 30010 remains, which is why every
    // expected list contains it.
    FreshPlayer();
    Learn(c.learnt);
    Ids got;
    // The ordering is a static function, so it is tested without opening the bench or the list.
    for (const auto& a : UIWuXueTaYinSelectPanel::ListArts(c.chosen)) got.push_back(a->id);
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(WuXueTaYin, RowsComeOnePerHundredthOfScaledTimeAndNoneWhileTimeStands) {
  // Eight arts and the starting one make nine, and none is red, so the finished list must have
  // nine rows.
  Learn({30011, 30012, 30030, 30100, 30200, 30400, 30410, 30500});
  UIWuXueTaYinPanel* bench = OpenBench();
  ASSERT_NE(bench, nullptr);
  ASSERT_TRUE(h.Tap(B("slot/btnChoose")));
  // The list's first row is built with the list.
  for (int i = 0; i < 4 && !Obj(kList); ++i) h.Step(0.001f);
  ASSERT_NE(Obj(kList), nullptr);
  EXPECT_EQ(ListedRows().size(), 1u);
  // Short frames: one row once 0.01 s has passed, never two in a frame.
  size_t last = 1;
  for (int i = 0; i < 12; ++i) {
    // Twelve frames make 0.048 s, room for about four rows beyond the first. The bounds after the
    // loop, 3 to 6, leave some play for how the time left over from a frame is counted.
    h.Step(0.004f);
    const size_t now = ListedRows().size();
    EXPECT_LE(now, last + 1);
    last = now;
  }
  EXPECT_GE(last, 3u);
  EXPECT_LE(last, 6u);
  // Long frames: still one a frame.
  h.Step(0.5f);
  // Half a second spans fifty intervals, yet a single frame may add just one row.
  EXPECT_EQ(ListedRows().size(), last + 1);
  last = ListedRows().size();
  // With the scale at 0, ten frames covering one second must add nothing, which shows that the
  // rows wait on scaled time. The scale is put back before the list is finished.
  engine::Time::SetTimeScale(0);
  h.Step(0.1f, 10);
  EXPECT_EQ(ListedRows().size(), last);
  engine::Time::SetTimeScale(1);
  // Each frame is longer than the interval and there are more frames than rows left, so the list
  // must fill up and stop at nine.
  h.Step(0.02f, 20);
  EXPECT_EQ(ListedRows().size(), 9u);
}

TEST_F(WuXueTaYin, TheBenchStartsOnTheDefaultMaterialsAndRefusesWithoutAnArtOrMaterials) {
  Give(14, 5);
  UIWuXueTaYinPanel* bench = OpenBench();
  ASSERT_NE(bench, nullptr);
  EXPECT_FALSE(Shown(B("slot/UIItem")));
  EXPECT_FALSE(Shown(B("slot/txtName")));
  EXPECT_TRUE(Shown(B("slot/chooseTip")));
  EXPECT_TRUE(Shown(B("slot/addIcon")));
  // Each line reads held/needed. Before an art is chosen every need is 0, so all four cells count
  // as met, even those with nothing held.
  EXPECT_EQ(Materials(), (std::vector<std::string>{"14 (<#5D9343>5/0</color>)", "15 (<#5D9343>0/0</color>)",
                                                   "16 (<#5D9343>0/0</color>)", "17 (<#5D9343>0/0</color>)"}));
  ASSERT_TRUE(h.Tap(B("btnTaYin")));
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{"先选武学"});

  // A white art: 16 is needed 0 times and shows as met.
  bench->OnChooseFinish(30011);
  h.Step();
  Learn({30011});
  EXPECT_TRUE(Shown(B("slot/UIItem")));
  EXPECT_FALSE(Shown(B("slot/chooseTip")));
  // The colour turns red only where less is held than needed: 5/1 and 0/0 stay green, 0/2 and 0/3
  // do not.
  EXPECT_EQ(Materials(), (std::vector<std::string>{"14 (<#5D9343>5/1</color>)", "15 (<#A30000>0/2</color>)",
                                                   "16 (<#5D9343>0/0</color>)", "17 (<#A30000>0/3</color>)"}));
  // Forgets the toast about choosing an art, so the next comparison sees only the refusal for
  // materials.
  toasts->Clear();
  ASSERT_TRUE(h.Tap(B("btnTaYin")));
  h.Step();
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{"材料不足"});
  // The refusal comes before the confirmation, and neither the material count nor the book count
  // has moved.
  EXPECT_EQ(Obj(kDialog), nullptr);
  EXPECT_EQ(Held(14), 5);
  EXPECT_EQ(Held(30011), 0);
}

TEST_F(WuXueTaYin, TheConfirmationNamesTheKindAndWarnsForGreenOrLower) {
  Learn({30400, 30030, 30500});
  // Enough of every material for each quality in the cases, so the bench always gets as far as the
  // dialog.
  for (int id : {14, 15, 16, 17}) Give(id, 10);
  struct Case {
    int id;
    const char* kind;
    bool warns;
  };
  // White and green arts bring the extra line about low quality; the blue one, 30030, does not.
  // The kinds are mixed so the name in the text is checked as well.
  for (const Case& c : {Case{30010, "剑法", true}, Case{30400, "轻功", true}, Case{30030, "剑法", false},
                        Case{30500, "内功", true}}) {
    SCOPED_TRACE(c.id);
    UIWuXueTaYinPanel* bench = OpenBench();
    ASSERT_NE(bench, nullptr);
    bench->OnChooseFinish(c.id);
    ASSERT_TRUE(h.Tap(B("btnTaYin")));
    h.Step(kFrame, 3);
    auto* dialog = Comp<UIDailogPanel>(kDialog);
    ASSERT_NE(dialog, nullptr);
    std::string text = "拓印" + std::string(c.kind) + "·" +
                       HelperMgr::Get<WuXueHelper>().GetColorName(c.id, false) + "？";
    if (c.warns) text += "\n低品质";
    EXPECT_EQ(dialog->Ps->text(), text);
    EXPECT_EQ(dialog->Title->text(), "温馨提示");
    // Dialog and bench are both removed, so the next case looks up its own and not these.
    engine::GameObject::Destroy(dialog->gameObject());
    engine::GameObject::Destroy(bench->gameObject());
    h.Step();
  }
}

TEST_F(WuXueTaYin, ConfirmingAddsOneBookTakesTheMaterialsAndKeepsTheArtChosen) {
  for (int id : {14, 15, 16, 17}) Give(id, 6);
  Learn({30011});
  UIWuXueTaYinPanel* bench = OpenBench();
  ASSERT_NE(bench, nullptr);
  bench->OnChooseFinish(30011);
  // Starting from 6 of each, two rounds at 1, 2, 0 and 3 leave 4, 2, 6 and 0. The second round
  // chooses no art again, so it also proves that the bench kept its choice.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(h.Tap(B("btnTaYin")));
    h.Step(kFrame, 3);
    ASSERT_NE(Obj(kDialog), nullptr);  // each imprint asks again
    ASSERT_TRUE(h.Tap(std::string(kDialog) + "/Bg/ConfirmBtn"));
    h.Step(kFrame, 3);
    EXPECT_EQ(Held(30011), round);
    EXPECT_EQ(Held(14), 6 - round);
    EXPECT_EQ(Held(15), 6 - 2 * round);
    EXPECT_EQ(Held(16), 6);
    EXPECT_EQ(Held(17), 6 - 3 * round);
    EXPECT_TRUE(arts().IsHaveWuXue(30011));
    // The bench is still open behind the result, with its art and the new counts.
    ASSERT_NE(Obj(kBench), nullptr);
    EXPECT_EQ(bench->curWuXueId, 30011);
    EXPECT_EQ(Materials()[0], "14 (<#5D9343>" + std::to_string(6 - round) + "/1</color>)");
    ASSERT_NE(Obj(kResult), nullptr);
    EXPECT_EQ(Text(std::string(kResult) + "/BG/txtGet"), "得到" + HelperMgr::Get<WuXueHelper>().GetColorName(30011, false));
    // The result panel is removed so that the next round has to produce a new one.
    engine::GameObject::Destroy(Obj(kResult));
    h.Step();
  }
  // None of 17 left now: refused.
  ASSERT_TRUE(h.Tap(B("btnTaYin")));
  EXPECT_EQ(toasts->toasts().back(), "材料不足");
}

TEST_F(WuXueTaYin, TheListHandsItsChoiceBackToTheBenchThatSurvivesIt) {
  Learn({30030});
  UIWuXueTaYinPanel* bench = OpenBench();
  ASSERT_NE(bench, nullptr);
  const std::string rows = std::string(kList) + "/BG/itemView/Viewport/Content/";
  ASSERT_TRUE(h.Tap(B("slot/btnChoose")));
  // Five frames of 0.02 s each exceed the row interval, which is ample for the two rows expected.
  h.Step(0.02f, 5);
  ASSERT_EQ(ListedRows(), (Ids{30030, 30010}));
  EXPECT_TRUE(Shown(rows + "wuXue30030/btnSave"));
  EXPECT_FALSE(Shown(rows + "wuXue30030/btnAlreadySave"));
  ASSERT_TRUE(h.Tap(rows + "wuXue30030/btnSave"));
  h.Step(kFrame, 30);
  EXPECT_EQ(Obj(kList), nullptr);
  ASSERT_NE(Obj(kBench), nullptr);
  EXPECT_EQ(bench->curWuXueId, 30030);
  EXPECT_TRUE(Shown(B("slot/UIItem")));
  // Opened again, the bench's art comes first with the chosen look, whose button does nothing.
  ASSERT_TRUE(h.Tap(B("slot/btnChoose")));
  h.Step(0.02f, 5);
  auto* list = Comp<UIWuXueTaYinSelectPanel>(kList);
  ASSERT_NE(list, nullptr);
  // The list has been told which art the bench holds; that art loses its save button and shows the
  // chosen one instead.
  EXPECT_EQ(list->CurWuXueId(), 30030);
  EXPECT_EQ(ListedRows(), (Ids{30030, 30010}));
  EXPECT_FALSE(Shown(rows + "wuXue30030/btnSave"));
  ASSERT_TRUE(h.Tap(rows + "wuXue30030/btnAlreadySave"));
  h.Step(kFrame, 30);
  EXPECT_NE(Obj(kList), nullptr);
  EXPECT_EQ(bench->curWuXueId, 30030);
  // A bench that goes while its list is open is not called back.
  engine::GameObject::Destroy(Obj(kBench));
  // The list stays open with no bench behind it. Choosing a row must still close the list, without
  // reaching for the bench that is gone.
  h.Step();
  ASSERT_TRUE(h.Tap(rows + "wuXue30010/btnSave"));
  h.Step(kFrame, 30);
  EXPECT_EQ(Obj(kList), nullptr);
}

TEST_F(WuXueTaYin, TheResultGoesOnToTheTowerAndCloses) {
  engine::GameObject* result = OpenPanel("UIWuXueTaYinSuccessPanel");
  ASSERT_NE(result, nullptr);
  // The panel is opened without an imprint, so the test hands it the art that the bench would
  // otherwise supply.
  result->GetComponent<UIWuXueTaYinSuccessPanel>()->Init(30010);
  EXPECT_EQ(result->GetComponent<UIWuXueTaYinSuccessPanel>()->item->Id(), 30010);
  ASSERT_TRUE(h.Tap(std::string(kResult) + "/BG/btnGoTo"));
  h.Step(kFrame, 30);
  EXPECT_EQ(Obj(kResult), nullptr);
  // The tower's template is not shipped yet: its open is logged.
  EXPECT_TRUE(h.log().Contains("UILingLongTaPanel"));
}

TEST_F(WuXueTaYin, TheEntryLockFollowsTheFeatureWithoutARestart) {
  ASSERT_NE(OpenPage(), nullptr);
  const std::string lock = P("btnTaYin/lockTip");
  // The fixture shows the entry locked from the start.
  ASSERT_FALSE(PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::WuXueTaYin));
  ASSERT_TRUE(Shown(P("btnTaYin")));
  EXPECT_TRUE(Shown(lock));
  EXPECT_EQ(Text(lock + "/txtLock"), "第15关开启");
  // A locked entry toasts its condition and opens nothing.
  ASSERT_TRUE(h.Tap(P("btnTaYin")));
  h.Step(kFrame, 5);
  EXPECT_EQ(Obj(kBench), nullptr);
  EXPECT_EQ(toasts->toasts(), std::vector<std::string>{"第15关开启"});
  // The feature opens while the page is on show. The test sends the event itself after changing
  // the module, and the same page must drop its lock without being opened again.
  PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).OpenSystem(ESystemType::WuXueTaYin);
  EventManager::Instance().EventTrigger(CV_EventType::SystemOpenUpDone, "", "", "");
  h.Step();
  ASSERT_TRUE(Shown(P("btnTaYin")));
  EXPECT_FALSE(Shown(lock));
  ASSERT_TRUE(h.Tap(P("btnTaYin")));
  h.Step(kFrame, 5);
  EXPECT_NE(Obj(kBench), nullptr);
}

}  // namespace
}  // namespace wuxue_test
