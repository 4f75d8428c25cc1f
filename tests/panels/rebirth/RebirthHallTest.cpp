// The rebirth hall: its rebirth button, the records page, the artifact page with its rows and
// card, the purchase and the two purchase confirmations.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "RebirthWorld.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/rebirth/UIShenQiDetailPanel.h"
#include "panels/rebirth/UIZhenWuDian_FengYunPanel.h"
#include "panels/rebirth/UIZhenWuDian_MiZangPanel.h"

namespace rebirth_test {
namespace {

using Names = std::vector<std::string>;
// The largest 64-bit value stands for "no clear time yet", so any real time is smaller.
constexpr int64_t kNoClear = std::numeric_limits<int64_t>::max();

// Fixture for the hall and its pages. Most helpers look objects up by path at each call, because
// rows and cards are rebuilt or closed between the steps of a test.
class Hall : public RebirthWorld {
 protected:
  static std::string Pages() { return std::string(kHallBG) + "/Pages"; }
  static engine::GameObject* Page(const char* name) { return Child(Obj(Pages()), name); }
  std::string Records() { return Pages() + "/UIZhenWuDian_FengYunPanel"; }
  std::string Artifacts() { return Pages() + "/UIZhenWuDian_MiZangPanel"; }
  void ToArtifacts() {
    OpenHall();
    TapAndSettle(std::string(kHallBG) + "/tapGroup/Tab1");
    ASSERT_TRUE(Obj(Artifacts())) << "the artifact page did not open";
  }
  // Null while the page is not open, so a test can assert on it directly.
  UIZhenWuDian_MiZangPanel* ArtifactPage() {
    engine::GameObject* g = Obj(Artifacts());
    return g ? g->GetComponent<UIZhenWuDian_MiZangPanel>() : nullptr;
  }
  // Rows in display order, as far as they are built. A missing page gives an empty list.
  std::vector<UIZhenWuShenQiItem*> Rows() {
    std::vector<UIZhenWuShenQiItem*> out;
    engine::GameObject* root = Child(Obj(Artifacts()), "itemView/Content");
    for (int i = 0; root && i < root->childCount(); ++i)
      if (auto* r = root->GetChild(i)->GetComponent<UIZhenWuShenQiItem>()) out.push_back(r);
    return out;
  }
  // Each row as "name price" or "name owned".
  Names RowLooks() {
    Names out;
    for (UIZhenWuShenQiItem* r : Rows()) {
      const bool owned = r->flag->activeSelf();
      // Flag and price exclude each other: each row must show exactly one of them, which is
      // checked for every row that is read.
      EXPECT_NE(owned, r->Price->activeSelf()) << r->txtName->text();
      auto* price = Child(r->Price.get(), "txtPrice")->GetComponent<engine::Text>();
      out.push_back(r->txtName->text() + (owned ? " owned" : " " + price->text()));
    }
    return out;
  }
  // The index counts from 0 in display order, so row 0 is 101 and row 2 is 103. The size is
  // checked before the row is used.
  void TapRow(int index) {
    auto rows = Rows();
    ASSERT_LT(static_cast<size_t>(index), rows.size());
    // Rows share their template's name: a row is tapped by its object.
    ASSERT_TRUE(engine::EventSystem::Find()->AutomationTap(rows[static_cast<size_t>(index)]->gameObject()));
    Settle();
    ASSERT_TRUE(Obj(kCard)) << "no card";
  }
  UIShenQiDetailPanel* Card() {
    engine::GameObject* g = Obj("Canvas/OpenPanelMgr/UIShenQiDetailPanel");
    return g ? g->GetComponent<UIShenQiDetailPanel>() : nullptr;
  }
  bool PageFlag(const char* child) { return Child(Obj(Artifacts()), child)->activeSelf(); }
};

struct ButtonCase {
  const char* name;
  bool passed;
  int32_t level;
  bool shown;
};

class RebirthButton : public Hall, public ::testing::WithParamInterface<ButtonCase> {};

// A run counts as cleared in two ways: the passed flag, or a level above the ladder's 50. Level 50
// without the flag is still being played, so the button stays hidden.
TEST_P(RebirthButton, ShowsOnlyForAClearedRun) {
  const ButtonCase& c = GetParam();
  level()._Data.isPassLv = c.passed;
  level()._Data.curLevel = c.level;
  OpenHall();
  ASSERT_TRUE(Obj(kHall));
  EXPECT_EQ(Child(Obj(kHallBG), "restartBtn")->activeSelf(), c.shown);
}

// The fixture ladder counts 50 levels ("pass_lv_id").
INSTANTIATE_TEST_SUITE_P(Cases, RebirthButton,
                         ::testing::Values(ButtonCase{"RunningRun", false, 1, false},
                                           ButtonCase{"LastBossBeatenThisRun", true, 50, true},
                                           ButtonCase{"LevelPastTheLadder", false, 51, true},
                                           ButtonCase{"OnTheLastLevel", false, 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Saved records and the look they must give. Texts and star widths are compared only when `timed`
// or `powered` says that part is shown.
struct RecordCase {
  const char* name;
  int64_t fastTime;
  int32_t clears;
  int64_t power;
  bool timed;
  std::string time, timeRating;
  float timeStars;
  bool powered;
  std::string powerText, powerRating;
  float powerStars;
};

class RecordsPage : public Hall, public ::testing::WithParamInterface<RecordCase> {};

// Time and power are decided apart, so one may show its rating while the other shows the no-record
// look. The current play time and the clear count are shown in every case.
TEST_P(RecordsPage, RatesTheClearTimeAndPowerOrShowsTheNoRecordLook) {
  const RecordCase& c = GetParam();
  hall()._Data.fastPassTime = c.fastTime;
  hall()._Data.passLvCnt = c.clears;
  hall()._Data.maxPower = c.power;
  // 3720 s is 1 hour and 2 minutes, expected below as "1时02分" with the minutes padded to two
  // digits.
  hall()._Data.gameTime = 3720;
  OpenHall();
  const std::string page = Records();
  ASSERT_TRUE(Obj(page)) << "the records page is not the first page";
  EXPECT_EQ(Shown(page + "/TimeNoPassFlag"), !c.timed);
  EXPECT_EQ(Shown(page + "/FastTime"), c.timed);
  if (c.timed) {
    EXPECT_EQ(TextOf(page + "/FastTime/txtFastTime"), c.time);
    EXPECT_EQ(TextOf(page + "/FastTime/txtFastTimePingJia"), c.timeRating);
    // The stars are one image whose width sets how many are seen, so the rating is read from its
    // size.
    EXPECT_FLOAT_EQ(Obj(page + "/FastTime/FastTimeXing")->rectTransform()->sizeDelta.x, c.timeStars);
  }
  EXPECT_EQ(Shown(page + "/PowerNoPassFlag"), !c.powered);
  EXPECT_EQ(Shown(page + "/MaxPower"), c.powered);
  if (c.powered) {
    EXPECT_EQ(TextOf(page + "/MaxPower/txtMaxPower"), c.powerText);
    EXPECT_EQ(TextOf(page + "/MaxPower/txtMaxPowerPingJia"), c.powerRating);
    EXPECT_FLOAT_EQ(Obj(page + "/MaxPower/MaxPowerXing")->rectTransform()->sizeDelta.x, c.powerStars);
  }
  EXPECT_EQ(TextOf(page + "/CurTime/txtCurTime"), "1时02分");
  EXPECT_EQ(TextOf(page + "/PassLv/txtPassLv"), std::to_string(c.clears));
}

// Qualities: 6 red, 4 purple, 1 white (shown white), 2 green, 5 orange.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordsPage,
    ::testing::Values(
        RecordCase{"NoClearYet", kNoClear, 0, 0, false, "", "", 0, false, "", "", 0},
        RecordCase{"NoClearValueAfterAClear", kNoClear, 1, 5000, false, "", "", 0, true, "5000", "<#519d2d>弱</color>", 32},
        RecordCase{"TimeOnABandsLimitTakesThatBand", 1800, 1, 100000, true, "0时30分", "<#E95353>神速</color>", 160, true,
                   "100000", "<#519d2d>弱</color>", 32},
        RecordCase{"TimeJustPastABand", 1801, 2, 100001, true, "0时30分", "<#a854e9>快</color>", 96, true, "100001",
                   "<#ea8815>强</color>", 128},
        RecordCase{"SlowClearInTheLastBand", 7260, 1, 900, true, "2时01分", "<#ffffff>慢</color>", 0, true, "900",
                   "<#519d2d>弱</color>", 32}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing owned every row reads free and the first-time tip is on, while the button for the
// owned list is hidden.
TEST_F(Hall, TheArtifactPageBuildsOneRowPerStepAndReadsFreeUntilTheFirstPurchase) {
  OpenHall();
  TapAndSettle(std::string(kHallBG) + "/tapGroup/Tab1");
  ASSERT_TRUE(ArtifactPage());
  EXPECT_EQ(RowLooks(), (Names{"青锋鉴 免", "玄铁环 免", "紫云佩 免"}));
  EXPECT_TRUE(PageFlag("firstTip"));
  EXPECT_FALSE(PageFlag("shenqiBtn"));
  // Built again: no row in the frame it starts, then one a frame while each step has passed.
  auto* page = ArtifactPage();
  page->Init();
  EXPECT_EQ(page->loadIndex(), 0);
  EXPECT_EQ(page->loadLength(), 3);
  // 5 ms is too short for a step, so no row is added; the next 6 ms bring the total to 11 ms,
  // which is enough for one.
  h.Step(0.005f);
  EXPECT_EQ(page->loadIndex(), 0);
  h.Step(0.006f);
  EXPECT_EQ(page->loadIndex(), 1);
  // 50 ms would cover several steps, yet only one row is added, since a frame never builds more
  // than one.
  h.Step(0.05f);
  EXPECT_EQ(page->loadIndex(), 2);
}

// Follows the first purchase through all it touches: the data, the tokens, the event, the info
// box, the rows and the owned list that opens afterwards.
TEST_F(Hall, TheFirstArtifactIsFreeThenTheRowsShowPricesAndTheOwnedListOpensOverTheHall) {
  ToArtifacts();
  Listen(CV_EventType::BuyZhenWuShenQi);
  // Emptied first, so the text found after the purchase must have been written by it.
  Obj("InfoBox/txtWuXueName")->GetComponent<engine::Text>()->SetText("");
  TapRow(0);
  EXPECT_EQ(TextOf(std::string(kCard) + "/resumeButton/Label"), "免费拿");
  EXPECT_TRUE(Shown(std::string(kCard) + "/resumeButton/redLine"));
  EXPECT_FALSE(Shown(std::string(kCard) + "/haveFlag"));
  // With no tokens at all the purchase can only succeed by being free.
  ASSERT_EQ(Tokens(), 0);
  TapAndSettle(std::string(kCard) + "/resumeButton");
  EXPECT_TRUE(hall().ContainShenQi(101));
  EXPECT_EQ(Tokens(), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "BuyZhenWuShenQi"), 1);
  EXPECT_EQ(TextOf("InfoBox/txtWuXueName"), "流云剑法");
  // The longer wait lets the card close and the owned list open before the panels are compared.
  Settle(90);
  EXPECT_EQ(OpenPanels(), (Names{"UIGrabPassPanel", "UIZhenWuDianPanel", "UIAttributeShenqiPanel"}));
  EXPECT_EQ(RowLooks(), (Names{"青锋鉴 owned", "玄铁环 2", "紫云佩 5"}));
  EXPECT_FALSE(PageFlag("firstTip"));
  EXPECT_TRUE(PageFlag("shenqiBtn"));
}

// One artifact is owned already, so the free offer is over and 102 costs 2 tokens.
TEST_F(Hall, LaterArtifactsCostTheirPriceAndARefusalKeepsTheCard) {
  hall().AddShenQi(101);
  SetTokens(1);
  ToArtifacts();
  EXPECT_EQ(RowLooks(), (Names{"青锋鉴 owned", "玄铁环 2", "紫云佩 5"}));
  TapRow(1);
  EXPECT_EQ(TextOf(std::string(kCard) + "/resumeButton/Label"), "买");
  EXPECT_FALSE(Shown(std::string(kCard) + "/resumeButton/redLine"));
  TapAndSettle(std::string(kCard) + "/resumeButton");
  EXPECT_FALSE(hall().ContainShenQi(102));
  EXPECT_EQ(Tokens(), 1);
  EXPECT_EQ(toasts, (Names{"符不足"}));
  ASSERT_TRUE(Card());
  EXPECT_FALSE(Card()->Bought());
  // The same card is used again after the refusal: 3 tokens pay the price of 2 and leave 1.
  SetTokens(3);
  TapAndSettle(std::string(kCard) + "/resumeButton");
  EXPECT_TRUE(hall().ContainShenQi(102));
  EXPECT_EQ(Tokens(), 1);
  Settle(90);
  EXPECT_EQ(RowLooks(), (Names{"青锋鉴 owned", "玄铁环 owned", "紫云佩 5"}));
}

// Checks the card of an owned artifact first, then two purchases in a row on the card of another.
TEST_F(Hall, TheCardOfAnOwnedArtifactHasNoBuyButtonAndASecondTapBuysNothing) {
  hall().AddShenQi(101);
  SetTokens(10);
  ToArtifacts();
  TapRow(0);
  EXPECT_TRUE(Shown(std::string(kCard) + "/haveFlag"));
  EXPECT_FALSE(Shown(std::string(kCard) + "/resumeButton"));
  TapAndSettle(std::string(kCard) + "/CloseBtn");
  Settle(60);
  TapRow(2);
  UIShenQiDetailPanel* card = Card();
  // Both calls come without a frame between them, before the card can close. The price of 5 must
  // be taken once, leaving 5 of the 10 tokens; taken twice, none would be left.
  card->OnBuyClick();
  card->OnBuyClick();
  EXPECT_EQ(Tokens(), 5);
  EXPECT_EQ(hall().GetShenQiNum(), 2);
}

// `first` chooses between the panel for the free first artifact and the one that asks for the
// price. `bought` decides the callback, the data and whether the panel closes.
struct ConfirmCase {
  const char* name;
  bool first;
  std::vector<int32_t> owned;
  int tokens;
  int id;
  bool bought;
  int tokensAfter;
};

class Confirmations : public Hall, public ::testing::WithParamInterface<ConfirmCase> {};

// Purchase, callback and closing must go together: all three happen, once, or none does and the
// panel stays open.
TEST_P(Confirmations, CallAndCloseOnlyWhenThePurchaseWentThrough) {
  const ConfirmCase& c = GetParam();
  for (int32_t id : c.owned) hall().AddShenQi(id);
  SetTokens(c.tokens);
  int calls = 0;
  const std::string name = c.first ? UIFirstBuyShenQiPanel::kPanelName : UIBuyShenQiPanel::kPanelName;
  // Init runs in the setup callback, which gets the new panel object. The counter is captured by
  // reference, so it must outlive the panel's callback.
  engine::GameObject* panel = OpenDirect(name, [&, c](engine::GameObject* p) {
    if (c.first) p->GetComponent<UIFirstBuyShenQiPanel>()->Init(c.id, [&] { ++calls; });
    else p->GetComponent<UIBuyShenQiPanel>()->Init(c.id, [&] { ++calls; });
  });
  ASSERT_TRUE(panel);
  const std::string bg = std::string(kPanels) + "/" + name + "/animaNode/BG";
  EXPECT_EQ(TextOf(bg + "/txtGetTip"), c.id == 102 ? "将得玄铁环" : "将得紫云佩");
  if (!c.first) {
    EXPECT_EQ(TextOf(bg + "/Resume/txtResume"), c.id == 102 ? "2" : "5");
  }
  TapAndSettle(bg + "/ConfirmBtn");
  // After a purchase this must not buy or call again, and after a refusal it must be refused
  // again.
  if (Obj(bg)) TapAndSettle(bg + "/ConfirmBtn");  // a second tap while it closes, or after a refusal
  Settle(90);
  EXPECT_EQ(hall().ContainShenQi(c.id), c.bought);
  EXPECT_EQ(calls, c.bought ? 1 : 0);
  EXPECT_EQ(Tokens(), c.tokensAfter);
  EXPECT_EQ(Obj(std::string(kPanels) + "/" + name) != nullptr, !c.bought);
}

// The free panel refuses once an artifact is owned, so it cannot give a second one away. Paid, 6
// tokens less 5 leave 1, while 1 token is short of 102's price of 2 and stays untouched.
INSTANTIATE_TEST_SUITE_P(Cases, Confirmations,
                         ::testing::Values(ConfirmCase{"FirstWhileNoneOwned", true, {}, 0, 102, true, 0},
                                           ConfirmCase{"FirstOnceOneIsOwned", true, {101}, 0, 102, false, 0},
                                           ConfirmCase{"PaidWithEnoughTokens", false, {101}, 6, 103, true, 1},
                                           ConfirmCase{"PaidShortOfTokens", false, {101}, 1, 102, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rebirth_test
