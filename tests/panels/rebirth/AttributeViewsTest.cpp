// The attribute panel's talent line, the talent list's marks, the artifact icons, cards and the
// owned-artifact list.
#include <gtest/gtest.h>

#include "RebirthWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/attribute/UIAllTalentPanel.h"
#include "panels/attribute/UIAttriSQItem.h"
#include "panels/attribute/UIAttributeShenqiPanel.h"

namespace rebirth_test {
namespace {

using Names = std::vector<std::string>;

// Fixture for the attribute panel and the lists it opens. Owned talents and artifacts are written
// into the data first, because the tests expect a panel to show what it finds when it opens.
class AttributeViews : public RebirthWorld {
 protected:
  static std::string Icon(int id) { return std::string(kAttribute) + "/ShenQi/SQ" + std::to_string(id); }
  // The rows of a list panel's scroll content, in order.
  template <typename Row>
  static std::vector<Row*> Rows(const std::string& panel) {
    // A missing panel or content gives an empty list instead of a crash, and children without the
    // Row component are skipped. The pointers belong to the scene and hold only while the panel
    // lives.
    std::vector<Row*> out;
    engine::GameObject* content = Child(Obj(std::string(kPanels) + "/" + panel), "animaNode/BG/itemView/Content");
    for (int i = 0; content && i < content->childCount(); ++i)
      if (auto* r = content->GetChild(i)->GetComponent<Row>()) out.push_back(r);
    return out;
  }
};

// One state of the talent data with the line it must give. `text` is compared only when `shown` is
// true.
struct TalentLineCase {
  const char* name;
  int32_t clears;
  std::vector<int32_t> owned;
  bool shown;
  std::string text;  // when shown
};

class TalentLine : public AttributeViews, public ::testing::WithParamInterface<TalentLineCase> {};

// The line depends on the clear count first and on the owned talents second: with no clear it
// stays hidden even if a talent is owned.
TEST_P(TalentLine, ShowsTheOwnedTalentsOnceTheLadderWasCleared) {
  const TalentLineCase& c = GetParam();
  hall()._Data.passLvCnt = c.clears;
  talents()._Data.talentIdList = c.owned;
  OpenAttributes();
  ASSERT_TRUE(Obj(kAttribute)) << "the attribute panel did not open";
  EXPECT_EQ(Shown(std::string(kAttribute) + "/Talent"), c.shown);
  if (c.shown) {
    EXPECT_EQ(TextOf(std::string(kAttribute) + "/Talent/txtTalentName"), c.text);
  }
}

// One talent is written by name in red, several only as a count, and none as a fixed text. The
// case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TalentLine,
    ::testing::Values(TalentLineCase{"NotClearedYetHidesEvenAnOwnedTalent", 0, {1001}, false, ""},
                      TalentLineCase{"ClearedWithoutTalent", 1, {}, true, "无天赋"},
                      TalentLineCase{"OneTalentInRedWithItsMark", 2, {1002}, true, "<#E95353>铁骨</color>(生效)"},
                      TalentLineCase{"SeveralTalentsCounted", 1, {1001, 1003}, true, "2个天赋生效"}),
    [](const auto& info) { return std::string(info.param.name); });

// The list shows all talents, not just the owned ones, and marks those in talentIdList. Here 1002
// is the second row, so only the second mark is on.
TEST_F(AttributeViews, TheTipOpensEveryTalentWithTheOwnedOnesMarkedOverThePanel) {
  hall()._Data.passLvCnt = 1;
  talents()._Data.talentIdList = {1002};
  OpenAttributes();
  TapAndSettle(std::string(kAttribute) + "/Talent/TipBtn");
  EXPECT_EQ(OpenPanels(), (Names{"UIGrabPassPanel", "UIAttributePanel", "UIAllTalentPanel"}));
  Names names, descs;
  std::vector<bool> marks;
  for (UIAllTalentItem* row : Rows<UIAllTalentItem>("UIAllTalentPanel")) {
    names.push_back(row->txtName->text());
    descs.push_back(row->txtEffectDesc->text());
    marks.push_back(row->activeFlag->activeSelf());
  }
  // Whole lists are compared, so a missing, extra or misplaced row fails as well as a wrong text.
  EXPECT_EQ(names, (Names{"闭关", "铁骨", "灵台"}));
  EXPECT_EQ(descs, (Names{"离线翻倍", "根骨加成", "悟性加成"}));
  EXPECT_EQ(marks, (std::vector<bool>{false, true, false}));
}

// Init(false) turns the marks off for the whole list. All three talents are owned, so any mark
// that appeared would come from ignoring that argument.
TEST_F(AttributeViews, WithoutMarksNoTalentIsMarkedEvenWhenOwned) {
  talents()._Data.talentIdList = {1001, 1002, 1003};
  engine::GameObject* list = OpenDirect(UIAllTalentPanel::kPanelName, [](engine::GameObject* p) {
    p->GetComponent<UIAllTalentPanel>()->Init(false);
  });
  ASSERT_TRUE(list);
  const auto rows = Rows<UIAllTalentItem>("UIAllTalentPanel");
  // Without this count the loop below would pass on an empty list.
  ASSERT_EQ(rows.size(), 3u);
  for (UIAllTalentItem* row : rows) EXPECT_FALSE(row->activeFlag->activeSelf()) << row->txtName->text();
}

// Expected names by id; any id other than 101 and 102 reads as 103's name, which suffices for the
// three ids used here.
std::string ArtifactName(int id) {
  switch (id) {
    case 101: return "青锋鉴";
    case 102: return "玄铁环";
    default: return "紫云佩";
  }
}

struct IconCase {
  int id;
  bool owned;
};

// Only 102 is owned, so one lit icon is checked between two dimmed ones. For each icon the glow,
// both tints and the flag on its card must agree on ownership.
TEST_F(AttributeViews, OwnedArtifactsAreLitAndTheOthersDimmedAndEachOpensItsCardOverThePanel) {
  hall().AddShenQi(102);
  OpenAttributes();
  const engine::Color white = engine::Color::White();
  for (const IconCase c : {IconCase{101, false}, IconCase{102, true}, IconCase{103, false}}) {
    SCOPED_TRACE(c.id);
    auto* icon = Obj(Icon(c.id))->GetComponent<UIAttriSQItem>();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->haveGuang->activeSelf(), c.owned);
    // The icon is dimmed to half and the name only to 0.7, so the two colours are checked apart.
    EXPECT_EQ(icon->iconImg->color, c.owned ? white : engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(icon->nameTxt->color, c.owned ? white : engine::Color(0.7f, 0.7f, 0.7f, 1));
    EXPECT_EQ(icon->nameTxt->text(), ArtifactName(c.id));
    TapAndSettle(Icon(c.id));
    const std::string card = std::string(kPanels) + "/UIAttriShenQiDetailPanel/animaNode/BG";
    ASSERT_TRUE(Obj(card));
    EXPECT_EQ(TextOf(card + "/txtName"), ArtifactName(c.id));
    EXPECT_EQ(Shown(card + "/haveFlag"), c.owned);
    EXPECT_EQ(OpenPanels(), (Names{"UIGrabPassPanel", "UIAttributePanel", "UIAttriShenQiDetailPanel"}));
    // The card must be gone before the next icon is tapped, or the next list of open panels would
    // hold more than these three.
    TapAndSettle(card + "/CloseBtn");
    Settle(60);
  }
  EXPECT_EQ(OpenPanels(), (Names{"UIGrabPassPanel", "UIAttributePanel"}));
}

// The button is checked without artifacts first. The panel is then closed and opened again, so
// that it reads the two bought in between.
TEST_F(AttributeViews, TheOwnedListButtonShowsOnlyWithAnArtifactAndListsThemInTheOrderBought) {
  OpenAttributes();
  EXPECT_FALSE(Shown(std::string(kAttribute) + "/shenqiBtn"));
  TapAndSettle(std::string(kAttribute) + "/CloseBtn");
  Settle(60);
  // 103 is added before 101, so a list sorted by id would fail the check on the rows below.
  hall().AddShenQi(103);
  hall().AddShenQi(101);
  OpenAttributes();
  ASSERT_TRUE(Shown(std::string(kAttribute) + "/shenqiBtn"));
  TapAndSettle(std::string(kAttribute) + "/shenqiBtn");
  EXPECT_EQ(OpenPanels(), (Names{"UIGrabPassPanel", "UIAttributePanel", "UIAttributeShenqiPanel"}));
  Names rows;
  for (UIAttributeShenqiHasItem* r : Rows<UIAttributeShenqiHasItem>("UIAttributeShenqiPanel"))
    rows.push_back(r->nameTxt->text() + " " + r->txtEffectDesc->text());
  EXPECT_EQ(rows, (Names{"紫云佩 攻击+20", "青锋鉴 攻击+10"}));
}

}  // namespace
}  // namespace rebirth_test
